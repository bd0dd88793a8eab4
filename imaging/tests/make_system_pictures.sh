#!/bin/sh
# Pictures for the system-decoder test, written by ImageMagick at build time:
# each format GDI+ reads beside a Targa of the same pixels, which our own
# reader decodes as the reference. ImageMagick writes a Targa's rows top
# first whatever origin it names, so the origin is named top-left.
#   make_system_pictures.sh FOLDER
set -eu
out=$1
mkdir -p "$out"
convert -size 11x6 xc:none -fill 'rgb(200,40,10)' -draw 'rectangle 2,1 8,4' \
  -fill 'rgba(20,200,90,0.5)' -draw 'rectangle 0,0 3,2' -fill 'rgb(10,20,250)' -draw 'point 10,5' \
  -depth 8 "$out/alpha.png"
convert "$out/alpha.png" -depth 8 -orient TopLeft "$out/alpha.tga"
convert "$out/alpha.png" -depth 8 -define tiff:alpha=unassociated "$out/alpha.tif"
convert "$out/alpha.png" -channel A -threshold 60% +channel -depth 8 "$out/binary.png"
convert "$out/binary.png" "$out/binary.gif"
convert "$out/binary.png" -type TrueColorAlpha -depth 8 -orient TopLeft "$out/binary.tga"
convert "$out/alpha.png" -background white -alpha remove -depth 8 -orient TopLeft "$out/opaque.tga"
convert "$out/opaque.tga" -quality 100 "$out/opaque.jpg"
# A photo-sized JPEG, and the same reduced to half by averaging each 2 x 2.
convert -size 3000x2000 gradient:'rgb(200,60,20)-rgb(20,80,200)' -fill 'rgb(240,220,40)' \
  -draw 'circle 1500,1000 1500,400' -quality 92 "$out/photo.jpg"
convert "$out/photo.jpg" -filter Box -resize 1500x1000! -depth 8 -orient TopLeft "$out/photo_half.tga"
