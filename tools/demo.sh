#!/usr/bin/env bash
# Starts the gallery of sample skins (`make demo`). Without a display of the
# user's (or with a private one asked for), it makes the smoke run instead:
# every page in both skins, saved as pictures in the build folder.
#   demo.sh BUILD_ROOT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(realpath -m "${1:-build}")
gallery="$root/release/bin/ormelle-gallery.exe"
if [ ! -f "$gallery" ]; then
  echo "demo: $gallery is missing; build the release tree first." >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ] && [ -z "${ORMELLE_PRIVATE_DISPLAY:-}" ]; then
  exec "$here/wine-run" --build-root "$root" "$gallery"
fi

shots="$root/release/gallery-shots"
rm -rf "$shots"
mkdir -p "$shots"
status=0
"$here/wine-run" --build-root "$root" "$gallery" --smoke "Z:${shots//\//\\}" || status=$?
# PNG copies for viewers that do not read BMP.
if command -v convert >/dev/null; then
  for picture in "$shots"/*.bmp; do
    [ -e "$picture" ] && convert "$picture" "${picture%.bmp}.png"
  done
fi
echo "demo: no display of yours, so the gallery made its smoke run (exit code $status)."
echo "demo: pictures of every page in both skins are in $shots"
exit "$status"
