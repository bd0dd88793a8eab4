#!/usr/bin/env bash
# Reads an .ico written by the icon creator with two outside readers and
# checks that it holds 16, 32 and 48 pixel images of 32 bits with alpha.
set -euo pipefail
file="$1"
[ -s "$file" ] || { echo "missing: $file"; exit 1; }

listing=$(icotool -l "$file")
echo "$listing"
for size in 16 32 48; do
  grep -q -- "--width=$size --height=$size --bit-depth=32" <<<"$listing" \
    || { echo "icotool: no ${size}x${size} 32-bit image"; exit 1; }
done
[ "$(wc -l <<<"$listing")" -eq 3 ] || { echo "icotool: expected 3 images"; exit 1; }

described=$(identify -format '%wx%h %A %[opaque]\n' "$file")
echo "$described"
[ "$(awk '{print $1}' <<<"$described" | tr '\n' ' ')" = "16x16 32x32 48x48 " ] \
  || { echo "identify: unexpected sizes"; exit 1; }
# Every image has an alpha channel and transparent pixels.
if grep -qvE '^[0-9]+x[0-9]+ (Blend|True) (False|false)$' <<<"$described"; then
  echo "identify: an image without alpha or transparency"
  exit 1
fi
