#!/usr/bin/env bash
# Starts the gallery of sample skins (`make demo`).
#   demo.sh BUILD_ROOT
set -euo pipefail
root=${1:-build}
gallery="$root/release/bin/ormelle-gallery.exe"
if [ ! -f "$gallery" ]; then
  echo "demo: the gallery is not part of this version yet; nothing to show."
  exit 0
fi
exec "$(dirname "$0")/wine-run" --build-root "$root" "$gallery"
