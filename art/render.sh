#!/bin/sh
# Renders every source in art/ into content/pictures/ and content/sound/.
#
# Needs: python3 with PyYAML (python3-yaml), rsvg-convert (librsvg2-bin), the M PLUS fonts (fonts-mplus),
#        abc2midi (abcmidi), fluidsynth with fluid-soundfont-gm, sox, oggenc (vorbis-tools).
#
# Usage: art/render.sh [pictures|sound|all] [NAME_FILTER]
# The rendered files are committed, so that building and playing the game need none of these tools.
set -eu
art=$(cd "$(dirname "$0")" && pwd)
content="$art/../content"
what=${1:-all}
filter=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$art/story/check.py"

if [ "$what" = pictures ] || [ "$what" = all ]; then
  python3 "$art/pictures/make.py" "$work/svg" "$filter"
  (cd "$work/svg" && find . -name '*.svg' | sort) | while read -r svg; do
    # A picture for a pack goes into the pack's folder; every other one into content/pictures/.
    case "$svg" in
      ./packs/*) png="$content/${svg%.svg}.png" ;;
      *) png="$content/pictures/${svg%.svg}.png" ;;
    esac
    mkdir -p "$(dirname "$png")"
    echo "$work/svg/$svg $png"
  done | xargs -P "$(nproc)" -n 2 sh -c 'rsvg-convert "$0" -o "$1"'
fi

if [ "$what" = sound ] || [ "$what" = all ]; then
  python3 "$art/sound/render.py" "$content/sound" "$work" "$filter"
fi
