#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the project's own
# sources, as the cross compiler sees them.
#   tidy.sh BUILD_TREE...   (configured trees with compile_commands.json; a
#                            source is checked once, in the first tree that has it)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
[ $# -gt 0 ] || set -- "$repo/build/checked" "$repo/build/release"

if ! command -v clang-tidy >/dev/null; then
  echo "tidy: installing clang-tidy"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang-tidy >/dev/null
fi

# Clang parses MinGW's headers once it is told the target and where GCC keeps
# its C++ library headers.
gcc_cxx=$(ls -d /usr/lib/gcc/i686-w64-mingw32/*-posix/include/c++ | sort -V | tail -n1)
extra=(
  --extra-arg=--target=i686-w64-mingw32
  --extra-arg=-isystem"$gcc_cxx"
  --extra-arg=-isystem"$gcc_cxx/i686-w64-mingw32"
  # GCC's own warning options, which clang does not know.
  --extra-arg=-Wno-unknown-warning-option
)

declare -A seen=()
total=0
for tree in "$@"; do
  tree=$(realpath -m "$tree")
  db="$tree/compile_commands.json"
  [ -f "$db" ] || { echo "tidy: no $db; configure the tree first" >&2; exit 2; }
  # The project's sources in the database: not the dependencies, not GoogleTest.
  files=()
  while read -r file; do
    [ -n "$file" ] && [ -z "${seen[$file]:-}" ] || continue
    seen[$file]=1
    files+=("$file")
  done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$db" | sort -u |
    grep -E "^$repo/(src|tests|tools|bench|examples)/.*\.cpp$" || true)
  [ ${#files[@]} -gt 0 ] || continue
  printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -n 1 clang-tidy --quiet -p "$tree" "${extra[@]}" \
      2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
  total=$((total + ${#files[@]}))
done
[ "$total" -gt 0 ] || { echo "tidy: no sources found" >&2; exit 2; }
echo "tidy: $total files clean"
