#!/usr/bin/env bash
# Fetches the Debian source packages of libpng, libjpeg-turbo and TinyXML, with
# Debian's patches applied, and cross-builds them into a static prefix.
#   deps.sh BUILD_ROOT      (prefix: BUILD_ROOT/deps/prefix)
# zlib comes from the MinGW package; GoogleTest is built by the test tree.
set -euo pipefail

root=$(realpath -m "${1:-build}")
deps="$root/deps"
prefix="$deps/prefix"
stamp="$prefix/.complete-v2"
[ -f "$stamp" ] && exit 0

here=$(cd "$(dirname "$0")" && pwd)
toolchain="$here/../../cmake/mingw-i686.cmake"
apt_dir="$deps/apt"
src="$deps/src"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src" "$prefix"

# Source entries derived from the system's own binary entries, kept in a private
# folder so the system's apt configuration stays as it is.
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_opts=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list"
  -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists"
  -o Dir::Cache="$apt_dir/cache"
  -o APT::Sandbox::User=root
)
if [ ! -f "$apt_dir/.updated" ]; then
  apt-get "${apt_opts[@]}" update -qq
  touch "$apt_dir/.updated"
fi

# fetch NAME: the newest version first, then the release's own.
fetch() {
  local name=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$name-*" | head -n1)
  if [ -n "$dir" ]; then echo "$dir"; return; fi
  (cd "$src" && apt-get "${apt_opts[@]}" source -qq "$name" >/dev/null 2>&1) ||
    (cd "$src" && apt-get "${apt_opts[@]}" source -qq "$name/bookworm" >/dev/null)
  dir=$(find "$src" -maxdepth 1 -type d -name "$name-*" | head -n1)
  echo "setup: using $(basename "$dir")" >&2
  echo "$dir"
}

png=$(fetch libpng1.6)
jpeg=$(fetch libjpeg-turbo)
xml=$(fetch tinyxml)

jobs=$(nproc)
# Small code, one section per function, so that the DLL keeps only the
# decoding half of each library. No unwind tables: in a PE image they would
# keep every function alive, and no exception passes through these C
# libraries (their callbacks throw nothing; errors leave by longjmp).
cmake_common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG -ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables"
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# Build folders of an earlier set-up (or one copied from elsewhere) start afresh.
rm -rf "$deps/build"
cmake -S "$png" -B "$deps/build/png" "${cmake_common[@]}" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=ON -DSKIP_INSTALL_PROGRAMS=ON >/dev/null
cmake --build "$deps/build/png" -j "$jobs" >/dev/null
cmake --install "$deps/build/png" >/dev/null

cmake -S "$jpeg" -B "$deps/build/jpeg" "${cmake_common[@]}" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
  -DWITH_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm >/dev/null
cmake --build "$deps/build/jpeg" -j "$jobs" >/dev/null
cmake --install "$deps/build/jpeg" >/dev/null

# TinyXML ships no build file of its own: its four sources are copied into the
# prefix and compiled by our tree. Debian's header forces TIXML_USE_STL, whose
# stream input would link the standard streams and locales into the DLL; the
# copy goes without it and uses TinyXML's own string.
mkdir -p "$prefix/tinyxml"
cp "$xml"/tinyxml.h "$xml"/tinystr.h "$xml"/tinyxml.cpp "$xml"/tinystr.cpp \
  "$xml"/tinyxmlerror.cpp "$xml"/tinyxmlparser.cpp "$prefix/tinyxml/"
sed -i '/^#ifndef TIXML_USE_STL$/,/^#endif$/d' "$prefix/tinyxml/tinyxml.h"
if grep -q 'define TIXML_USE_STL' "$prefix/tinyxml/tinyxml.h"; then
  echo "setup: tinyxml.h still forces TIXML_USE_STL" >&2
  exit 1
fi

for d in "$png" "$jpeg" "$xml"; do
  for f in LICENSE LICENSE.md README.ijg copyright; do
    [ -f "$d/$f" ] && install -D -m644 "$d/$f" "$prefix/licenses/$(basename "$d")/$f"
  done
  [ -f "$d/debian/copyright" ] && install -D -m644 "$d/debian/copyright" "$prefix/licenses/$(basename "$d")/copyright"
done
# zlib and the MinGW-w64 runtime (C runtime glue, threads) are linked from
# the cross compiler's packages.
for pair in zlib:libz-mingw-w64-dev mingw-w64:mingw-w64-i686-dev; do
  f=/usr/share/doc/${pair#*:}/copyright
  [ -f "$f" ] && install -D -m644 "$f" "$prefix/licenses/${pair%%:*}/copyright"
done
touch "$stamp"
