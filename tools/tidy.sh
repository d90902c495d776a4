#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the project's own
# sources, as the cross compiler sees them.
#   tidy.sh BUILD_TREE     (a configured tree with compile_commands.json)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
tree=$(realpath -m "${1:-$repo/build/checked}")
db="$tree/compile_commands.json"
[ -f "$db" ] || { echo "tidy: no $db; configure the tree first" >&2; exit 2; }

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

# The project's sources in the database: not the dependencies, not GoogleTest.
mapfile -t files < <(python3 - "$db" "$repo" <<'PY'
import json, os, sys
db, repo = sys.argv[1], os.path.realpath(sys.argv[2])
seen = set()
for entry in json.load(open(db)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, repo)
    if rel.split(os.sep)[0] in ("src", "tests", "tools", "bench", "examples") and path.endswith(".cpp"):
        if path not in seen:
            seen.add(path)
            print(path)
PY
)
[ ${#files[@]} -gt 0 ] || { echo "tidy: no sources found in $db" >&2; exit 2; }

jobs=$(nproc)
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy --quiet -p "$tree" "${extra[@]}" 2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
echo "tidy: ${#files[@]} files clean"
