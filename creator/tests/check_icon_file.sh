#!/usr/bin/env bash
# Reads an .ico written by the icon creator with two outside readers and
# checks that it holds exactly the given images (WIDTHxHEIGHT, in order), each
# of 32 bits with alpha, transparent in its top-left corner and (nearly)
# opaque in its middle: the test pictures have a transparent border round a
# coloured middle.
#   check_icon_file.sh FILE.ico 16x16 32x32 48x48
set -euo pipefail
file="$1"
shift
[ -s "$file" ] || { echo "missing: $file"; exit 1; }

listing=$(icotool -l "$file")
echo "$listing"
for size in "$@"; do
  width=${size%x*} height=${size#*x}
  grep -q -- "--width=$width --height=$height --bit-depth=32" <<<"$listing" \
    || { echo "icotool: no $size 32-bit image"; exit 1; }
done
[ "$(wc -l <<<"$listing")" -eq $# ] || { echo "icotool: expected $# images"; exit 1; }

described=$(identify -format '%wx%h %A %[opaque]\n' "$file")
echo "$described"
[ "$(awk '{print $1}' <<<"$described" | tr '\n' ' ')" = "$* " ] \
  || { echo "identify: unexpected sizes"; exit 1; }
# Every image has an alpha channel and transparent pixels.
if grep -qvE '^[0-9]+x[0-9]+ (Blend|True) (False|false)$' <<<"$described"; then
  echo "identify: an image without alpha or transparency"
  exit 1
fi
for ((i = 0; i < $#; i++)); do
  corner=$(convert "$file[$i]" -format '%[fx:int(255*p{0,0}.a)]' info:)
  middle=$(convert "$file[$i]" -format '%[fx:int(255*p{w/2,h/2}.a)]' info:)
  echo "image $i: corner alpha $corner, middle alpha $middle"
  [ "$corner" -eq 0 ] || { echo "image $i: the corner is not transparent"; exit 1; }
  [ "$middle" -ge 200 ] || { echo "image $i: the middle is not opaque"; exit 1; }
done
