#!/usr/bin/env bash
# Draws an icon from our own drawings: 32 and 48 pixels scaled from the large
# drawing, 16 and 24 from pixel drawings of their own when given (else scaled
# too), and 256 as a PNG of 8 bits per channel (RGBA), as the shell expects it.
#   make_icon.sh CONVERT ICOTOOL LARGE.mvg [SMALL16.mvg SMALL24.mvg] OUTPUT.ico
set -euo pipefail
convert=$1 icotool=$2 large=$3
if [ $# -eq 6 ]; then
  small16=$4 small24=$5 output=$6
else
  small16= small24= output=$4
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Drawings go inline: ImageMagick's policy refuses reading them with "@file".
draw() { grep -v '^#' "$1"; }
"$convert" -size 256x256 xc:none -draw "$(draw "$large")" -depth 8 "png32:$work/256.png"
for size in 16 24 32 48; do
  "$convert" "$work/256.png" -filter Lanczos -resize "${size}x${size}" -depth 8 "png32:$work/$size.png"
done
[ -n "$small16" ] && "$convert" -size 16x16 xc:none +antialias -draw "$(draw "$small16")" -depth 8 "png32:$work/16.png"
[ -n "$small24" ] && "$convert" -size 24x24 xc:none +antialias -draw "$(draw "$small24")" -depth 8 "png32:$work/24.png"
"$icotool" -c -b 32 -o "$output" "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" --raw="$work/256.png"
