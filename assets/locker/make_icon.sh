#!/usr/bin/env bash
# Draws Cloister's icon: 16 and 24 pixels from their own pixel drawings, 32
# and 48 scaled from the large drawing, and 256 as a PNG of 8 bits per
# channel (RGBA), as the shell expects it.
#   make_icon.sh CONVERT ICOTOOL LARGE.mvg SMALL16.mvg SMALL24.mvg OUTPUT.ico
set -euo pipefail
convert=$1 icotool=$2 large=$3 small16=$4 small24=$5 output=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Drawings go inline: ImageMagick's policy refuses reading them with "@file".
draw() { grep -v '^#' "$1"; }
"$convert" -size 256x256 xc:none -draw "$(draw "$large")" -depth 8 "png32:$work/256.png"
"$convert" -size 16x16 xc:none +antialias -draw "$(draw "$small16")" -depth 8 "png32:$work/16.png"
"$convert" -size 24x24 xc:none +antialias -draw "$(draw "$small24")" -depth 8 "png32:$work/24.png"
for size in 32 48; do
  "$convert" "$work/256.png" -filter Lanczos -resize "${size}x${size}" -depth 8 "png32:$work/$size.png"
done
"$icotool" -c -b 32 -o "$output" "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" --raw="$work/256.png"
