#!/bin/sh
# The icon the clipboard test left, read by icoutils: one 32x32 32-bit image
# and one 256x256 image, as alpha.ico holds them.
set -eu
icon=$1
listing=$(icotool -l "$icon")
printf '%s\n' "$listing"
printf '%s\n' "$listing" | grep -q -- '--width=32 --height=32 --bit-depth=32'
printf '%s\n' "$listing" | grep -q -- '--width=256 --height=256'
[ "$(printf '%s\n' "$listing" | wc -l)" -eq 2 ]
