#!/usr/bin/env bash
# Renders the gallery's pictures from their SVG sources into the image folder
# of each skin, in that skin's colours. The PNGs are committed, so the build
# never runs this; run it after changing a source or a colour below.
#   render.sh [SKINS_FOLDER]     (default: the skins folder beside art/)
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../skins}
command -v rsvg-convert >/dev/null || {
  echo "render.sh: rsvg-convert is missing (librsvg2-bin)" >&2
  exit 1
}

# The colours that the art takes from each skin, as in its palette.xml.
declare -A light=([text]=1f2328 [muted]=656d76 [accent]=2f6fde [panel]=ffffff [border]=d9dce1
                  [btnHover]=f0f3f8 [btnDown]=e3e8f0 [borderStrong]=b9bec6 [accentDown]=2457b0
                  [disabledBg]=f0f1f3 [disabledText]=a0a6ad [btn]=ffffff)
declare -A dark=([text]=e6e8eb [muted]=9aa1ab [accent]=4c8dff [panel]=24272e [border]=363a43
                 [btnHover]=343943 [btnDown]=3c424e [borderStrong]=4a505b [accentDown]=3d78e0
                 [disabledBg]=262930 [disabledText]=5d636d [btn]=2c3038)

# Writes one PNG: render SOURCE OUTPUT WIDTH HEIGHT GLYPH-COLOUR SKIN.
# currentColor becomes the glyph colour; #text, #muted, ... the skin's colours.
render() {
  local source=$1 output=$2 width=$3 height=$4 colour=$5 skin=$6
  local -n colours=$skin
  local script="s/currentColor/#$colour/g"
  for name in "${!colours[@]}"; do script+=";s/\"#$name\"/\"#${colours[$name]}\"/g"; done
  sed "$script" "$source" | rsvg-convert -w "$width" -h "$height" -f png -o "$output"
}

# A strip of FRAMES frames of SOURCE, each turned on by 360 / FRAMES degrees.
strip() {
  local source=$1 frames=$2 size=$3
  local body
  body=$(sed -e 's/<svg[^>]*>//' -e 's/<\/svg>//' "$source")
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 $((size * frames)) $size\">"
  for ((i = 0; i < frames; ++i)); do
    echo "<g transform=\"translate($((size * i)) 0) rotate($((360 * i / frames)) $((size / 2)) $((size / 2)))\">$body</g>"
  done
  echo "</svg>"
}

# The normal, over and down looks of an icon button side by side, each cell
# WIDTH x HEIGHT with the 16-pixel glyph SOURCE in its middle: nothing behind
# it, then a rounded patch in the skin's colours OVER and DOWN. With FRAMES 4
# a disabled look follows: the glyph alone in the skin's disabled text.
states() {
  local source=$1 width=$2 height=$3 over=$4 down=$5 frames=${6:-3}
  local body x=$(((width - 16) / 2)) y=$(((height - 16) / 2))
  body=$(sed -e 's/<svg[^>]*>//' -e 's/<\/svg>//' "$source")
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 $((frames * width)) $height\">"
  local cell fill glyph
  for ((cell = 0; cell < frames; ++cell)); do
    fill="" glyph=$body
    [ $cell = 1 ] && fill="#$over"
    [ $cell = 2 ] && fill="#$down"
    [ $cell = 3 ] && glyph=${body//currentColor/#disabledText}
    [ -n "$fill" ] && echo "<rect x=\"$((cell * width))\" width=\"$width\" height=\"$height\" rx=\"8\" fill=\"$fill\"/>"
    echo "<svg x=\"$((cell * width + x))\" y=\"$y\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">$glyph</svg>"
  done
  echo "</svg>"
}

# The scroll-bar picture: a grid of 4 looks (normal, over, pressed, disabled)
# by 11 parts of CELL pixels with gaps of 2. Rows 0-4 are the horizontal bar
# (left arrow, right arrow, thumb, grip, track), rows 5-9 the vertical one,
# row 10 the corner. Every cell is opaque: the track colour behind a part.
scrollgrid() {
  local cell=$1 step=$(($1 + 2)) arrow
  arrow=$(sed -e 's/<svg[^>]*>//' -e 's/<\/svg>//' "$here/chevron.svg")
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 $((4 * step - 2)) $((11 * step - 2))\">"
  local look row x y thumb glyph
  for look in 0 1 2 3; do
    thumb=("#borderStrong" "#muted" "#accent" "#border")
    glyph=("#muted" "#text" "#accent" "#disabledText")
    x=$((look * step))
    for row in 0 1 2 3 4 5 6 7 8 9 10; do
      y=$((row * step))
      echo "<rect x=\"$x\" y=\"$y\" width=\"$cell\" height=\"$cell\" fill=\"#panel\"/>"
      case $row in
        0 | 1 | 5 | 6)
          # The chevron points down; the arrows turn it.
          local turn=0
          [ $row = 0 ] && turn=90
          [ $row = 1 ] && turn=-90
          [ $row = 5 ] && turn=180
          [ "$look" = 1 ] && echo "<rect x=\"$((x + 1))\" y=\"$((y + 1))\" width=\"$((cell - 2))\" height=\"$((cell - 2))\" rx=\"3\" fill=\"#btnHover\"/>"
          [ "$look" = 2 ] && echo "<rect x=\"$((x + 1))\" y=\"$((y + 1))\" width=\"$((cell - 2))\" height=\"$((cell - 2))\" rx=\"3\" fill=\"#btnDown\"/>"
          echo "<svg x=\"$((x + 2))\" y=\"$((y + 2))\" width=\"$((cell - 4))\" height=\"$((cell - 4))\" viewBox=\"0 0 16 16\"><g transform=\"rotate($turn 8 8)\">${arrow//currentColor/${glyph[$look]}}</g></svg>"
          ;;
        2) echo "<rect x=\"$x\" y=\"$((y + 3))\" width=\"$cell\" height=\"$((cell - 6))\" rx=\"$(((cell - 6) / 2))\" fill=\"${thumb[$look]}\"/>" ;;
        3) echo "<rect x=\"$x\" y=\"$((y + 3))\" width=\"$cell\" height=\"$((cell - 6))\" fill=\"${thumb[$look]}\"/>" ;;
        7) echo "<rect x=\"$((x + 3))\" y=\"$y\" width=\"$((cell - 6))\" height=\"$cell\" rx=\"$(((cell - 6) / 2))\" fill=\"${thumb[$look]}\"/>" ;;
        8) echo "<rect x=\"$((x + 3))\" y=\"$y\" width=\"$((cell - 6))\" height=\"$cell\" fill=\"${thumb[$look]}\"/>" ;;
      esac
    done
  done
  echo "</svg>"
}

# The spin button: the up and down halves (rows) in four looks (columns),
# cells WIDTH x HEIGHT, each a chevron on a framed half.
spin() {
  local width=$1 height=$2 arrow
  arrow=$(sed -e 's/<svg[^>]*>//' -e 's/<\/svg>//' "$here/chevron.svg")
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 $((4 * width)) $((2 * height))\">"
  local fill=("#btn" "#btnHover" "#btnDown" "#disabledBg")
  local glyph=("#muted" "#text" "#accent" "#disabledText")
  local look half x y turn
  for look in 0 1 2 3; do
    for half in 0 1; do
      x=$((look * width)) y=$((half * height)) turn=$((half == 0 ? 180 : 0))
      echo "<rect x=\"$((x + 0)).5\" y=\"$y.5\" width=\"$((width - 1))\" height=\"$((height - 1))\" fill=\"${fill[$look]}\" stroke=\"#borderStrong\"/>"
      echo "<svg x=\"$((x + (width - 12) / 2))\" y=\"$((y + (height - 12) / 2))\" width=\"12\" height=\"12\" viewBox=\"0 0 16 16\"><g transform=\"rotate($turn 8 8)\">${arrow//currentColor/${glyph[$look]}}</g></svg>"
    done
  done
  echo "</svg>"
}

# A pill WIDTH x HEIGHT in COLOUR, for the progress bars (three-sliced).
pill() {
  local width=$1 height=$2 colour=$3
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 $width $height\"><rect width=\"$width\" height=\"$height\" rx=\"$((height / 2))\" fill=\"$colour\"/></svg>"
}

# name, size, glyph colour in the light skin, in the dark skin
glyphs=(
  "check 16 ffffff ffffff"
  "dot 16 ffffff ffffff"
  "chevron 16 1f2328 e6e8eb"
  "close 16 1f2328 e6e8eb"
  "minimise 16 1f2328 e6e8eb"
  "maximise 16 1f2328 e6e8eb"
  "restore 16 1f2328 e6e8eb"
  "logo 24 2f6fde 4c8dff"
  "chevron-right 16 656d76 9aa1ab"
  "folder 16 2f6fde 4c8dff"
  "file 16 656d76 9aa1ab"
  "box-info 32 2f6fde 4c8dff"
  "box-question 32 2f6fde 4c8dff"
  "box-warning 32 d9901a e8a83a"
  "box-error 32 d93c3c e05252"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
spinner=$work/spinner.svg
strip "$here/spinner.svg" 12 32 >"$spinner"
scrollgrid 14 >"$work/scrollbar.svg"
spin 16 12 >"$work/spin.svg"
pill 16 8 "#border" >"$work/progress-track.svg"
pill 16 8 "#accent" >"$work/progress-fill.svg"
# name, cell width, cell height, glyph colour in the light skin, in the dark
# skin, colours of the over and down patches, and the number of looks (4 for
# buttons that can be disabled). The row and tab buttons sit on bands in the
# hover colour, so their patches are a step darker.
buttons=(
  "heart 32 32 656d76 9aa1ab btnHover btnDown"
  "share 32 32 656d76 9aa1ab btnHover btnDown"
  "theme 40 32 1f2328 e6e8eb btnHover btnDown"
  "pause 24 24 656d76 9aa1ab btnDown borderStrong"
  "close 24 24 656d76 9aa1ab btnDown borderStrong"
  "chevron-left 24 24 656d76 9aa1ab btnHover btnDown 4"
  "chevron-right 24 24 656d76 9aa1ab btnHover btnDown 4"
)
for entry in "${buttons[@]}"; do
  read -r name width height _ _ over down frames <<<"$entry"
  states "$here/$name.svg" "$width" "$height" "$over" "$down" "${frames:-3}" >"$work/$name-states.svg"
done

for skin in light dark; do
  images="$out/$skin/images"
  mkdir -p "$images"
  for entry in "${glyphs[@]}"; do
    read -r name size light_colour dark_colour <<<"$entry"
    colour=$light_colour
    [ "$skin" = dark ] && colour=$dark_colour
    render "$here/$name.svg" "$images/$name.png" "$size" "$size" "$colour" "$skin"
  done
  for entry in "${buttons[@]}"; do
    read -r name width height light_colour dark_colour _ _ frames <<<"$entry"
    colour=$light_colour
    [ "$skin" = dark ] && colour=$dark_colour
    render "$work/$name-states.svg" "$images/$name-states.png" $((${frames:-3} * width)) "$height" "$colour" "$skin"
  done
  # The close glyph on the red hover of the close button.
  render "$here/close.svg" "$images/close-white.png" 16 16 ffffff "$skin"
  # Twelve frames of a turning arc, side by side.
  accent=2f6fde
  [ "$skin" = dark ] && accent=4c8dff
  render "$spinner" "$images/spinner.png" 384 32 "$accent" "$skin"
  # Scroll bars, spin buttons and progress bars.
  render "$work/scrollbar.svg" "$images/scrollbar.png" 62 174 000000 "$skin"
  render "$work/spin.svg" "$images/spin.png" 64 24 000000 "$skin"
  render "$work/progress-track.svg" "$images/progress-track.png" 16 8 000000 "$skin"
  render "$work/progress-fill.svg" "$images/progress-fill.png" 16 8 000000 "$skin"
  # The layered window's picture, shadow included.
  render "$here/toast.svg" "$images/toast.png" 360 120 000000 "$skin"
done
