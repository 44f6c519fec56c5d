#!/bin/sh
# Stacks places' rendered layers as the game draws them, side by side, for looking at:
#   preview.sh OUT.png PLACE:SLOT [PLACE:SLOT ...]
# The sheet is drawn from inside content/pictures, since rsvg-convert only reads images below the SVG.
set -eu
pics=$(cd "$(dirname "$0")/../../content/pictures" && pwd)
out=$1
shift
sheet="$pics/.preview_$$.svg"
trap 'rm -f "$sheet"' EXIT
{
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"$((730 * $#))\" height=\"1560\">"
  x=0
  for item in "$@"; do
    place=${item%%:*} slot=${item#*:}
    sky="backgrounds/sky_$slot.png"
    [ "$place" = gate ] && sky="backgrounds/gate_sky.png"
    layers="$sky backgrounds/${place}_back.png backgrounds/${place}_mid.png backgrounds/${place}_front.png"
    layers="$layers backgrounds/tint_$slot.png"
    case $slot in dusk|night) layers="$layers backgrounds/${place}_glow.png" ;; esac
    for layer in $layers; do
      echo "<image x=\"$x\" width=\"720\" height=\"1560\" xlink:href=\"$layer\"/>"
    done
    x=$((x + 730))
  done
  echo '</svg>'
} > "$sheet"
rsvg-convert -z 0.5 "$sheet" -o "$out"
