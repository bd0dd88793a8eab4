#!/usr/bin/env bash
# Draws Cloister's icon from its drawing source and packs it at 16, 32, 48 and
# 256 pixels.   make_icon.sh CONVERT ICOTOOL SOURCE.mvg OUTPUT.ico
set -euo pipefail
convert=$1 icotool=$2 source=$3 output=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The drawing goes inline: ImageMagick's policy refuses reading it with "@file".
"$convert" -size 256x256 xc:none -draw "$(grep -v '^#' "$source")" "png32:$work/256.png"
for size in 16 32 48; do
  "$convert" "$work/256.png" -filter Lanczos -resize "${size}x${size}" "png32:$work/$size.png"
done
"$icotool" -c -o "$output" "$work/16.png" "$work/32.png" "$work/48.png" "$work/256.png"
