#!/bin/sh
# Small files of every format and variant the readers know, written by
# ImageMagick, each behind the byte that tells the fuzzer its extension
# (0 .tga, 1 .wbmp, 2 .vda, 3 .bmp).
#   make_seeds.sh FOLDER
set -eu
out=$1
rm -rf "$out"
mkdir -p "$out"
tmp=$out/.work
mkdir -p "$tmp"
convert -size 9x5 xc:none -fill 'rgb(200,40,10)' -draw 'rectangle 2,1 7,3' \
  -fill 'rgba(20,200,90,0.5)' -draw 'rectangle 0,0 3,2' -depth 8 "$tmp/alpha.png"
convert "$tmp/alpha.png" -background white -alpha remove -depth 8 "$tmp/opaque.png"
seed() {  # seed NAME EXTENSION_BYTE SOURCE OPTIONS... TARGET
  name=$1 byte=$2 source=$3
  shift 3
  convert "$tmp/$source" -depth 8 "$@"
  eval "target=\${$#}"
  target=${target#*:}
  printf "\\$(printf '%03o' "$byte")" > "$out/$name"
  cat "$target" >> "$out/$name"
}
seed rgba.tga 0 alpha.png -compress RLE "$tmp/a.tga"
seed mapped.tga 2 opaque.png -type Palette "$tmp/b.tga"
seed grey.tga 0 opaque.png -type Grayscale -compress RLE "$tmp/c.tga"
seed mono.wbmp 1 opaque.png "$tmp/d.wbmp"
seed rgb.pcx 3 opaque.png "$tmp/e.pcx"
seed mapped.pcx 3 opaque.png -type Palette "$tmp/f.pcx"
seed rgba.sgi 3 alpha.png -compress RLE "$tmp/g.sgi"
seed grey.sgi 3 opaque.png -type Grayscale -compress None "$tmp/h.sgi"
seed rgba.psd 3 alpha.png -compress RLE "$tmp/i.psd"
seed grey.psd 3 opaque.png -type Grayscale -compress None "$tmp/j.psd"
seed rgba16.sgi 3 alpha.png -depth 16 -compress RLE "$tmp/q.sgi"
seed rgba16.psd 3 alpha.png -depth 16 -compress RLE "$tmp/r.psd"
seed rle8.bmp 3 opaque.png -type Palette -compress RLE "bmp3:$tmp/k.bmp"
seed argb.bmp 3 alpha.png "$tmp/l.bmp"
seed mono.bmp 3 opaque.png -monochrome "bmp3:$tmp/m.bmp"
seed plain.ppm 3 opaque.png -compress none "$tmp/n.ppm"
seed raw.pgm 3 opaque.png -colorspace Gray "$tmp/o.pgm"
seed raw.pbm 3 opaque.png -monochrome "$tmp/p.pbm"
rm -rf "$tmp"
