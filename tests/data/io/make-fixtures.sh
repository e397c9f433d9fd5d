#!/usr/bin/env bash
# Regenerates the image fixtures that Qt cannot write itself (needs ImageMagick 6, libtiff-tools
# and python3).
set -euo pipefail
cd "$(dirname "$0")"

# 20 rows of distinct greys: row order shows whether GIF interlacing is undone.
convert -size 1x20 gradient:black-white -scale 12x20! -depth 8 -strip rows.png
convert rows.png -interlace GIF -strip interlaced.gif

# First frame 8x6 red at +3+2 on a 20x16 screen, then a full blue frame.
convert -dispose none -delay 10 \
  \( -size 8x6 xc:red -set page 20x16+3+2 \) \
  \( -size 20x16 xc:blue -set page 20x16+0+0 \) \
  -loop 0 -strip animated.gif

# Left half red, right half transparent.
convert -size 6x4 xc:none -fill red -draw "rectangle 0,0 2,3" -strip transparent.gif

# Quadrants red, green, blue, white.
convert -size 32x32 xc:white \
  -fill red -draw "rectangle 0,0 15,15" -fill lime -draw "rectangle 16,0 31,15" \
  -fill blue -draw "rectangle 0,16 15,31" -strip quadrants.png
convert quadrants.png -colorspace CMYK -quality 95 -strip cmyk-adobe.jpg
convert quadrants.png -interlace JPEG -quality 95 -strip progressive.jpg

# A 40x30 gradient in 16x16 tiles, and a two-page TIFF whose first page is 10x8 red.
convert -size 40x30 gradient:red-blue -depth 8 -strip gradient.png
convert gradient.png -type TrueColor -define tiff:tile-geometry=16x16 -compress lzw -strip tiled.tif
convert -size 10x8 xc:red -size 6x4 xc:blue -strip multipage.tif

# TIFF kinds at 37x23 in 16x16 tiles (partial edge tiles on both sides), first page only read.
convert -size 37x23 gradient:red-blue -depth 8 -strip tiff-source.png
convert tiff-source.png -colorspace gray -depth 8 -strip tiff-grey.png
convert tiff-source.png -threshold 50% -type Bilevel -strip tiff-bilevel.png
tile="-define tiff:tile-geometry=16x16"
convert tiff-source.png -type TrueColor $tile -compress lzw -strip tiff-tiled-rgb.tif
convert tiff-source.png -type TrueColor -depth 16 $tile -compress zip -strip tiff-tiled-rgb16.tif
convert tiff-source.png -type Palette $tile -compress lzw -strip tiff-tiled-palette.tif
convert tiff-grey.png -type Grayscale $tile -compress zip -strip tiff-tiled-grey.tif
convert tiff-bilevel.png -type Bilevel $tile -compress group4 -strip tiff-tiled-bilevel.tif
convert tiff-source.png -colorspace CMYK $tile -compress lzw -strip tiff-tiled-cmyk.tif
convert tiff-source.png -alpha set -channel A -fx "i/w" +channel -type TrueColorAlpha $tile -strip tiff-tiled-rgba.tif
convert tiff-source.png -alpha set -channel A -fx "i/w" +channel -strip tiff-rgba-source.png
tiffcp -s -r 5 -c packbits tiff-tiled-rgb.tif tiff-strips-rgb.tif
tiffcp -t -w 16 -l 16 -c jpeg:90 -p contig tiff-tiled-rgb.tif tiff-tiled-jpeg.tif

# BMP kinds that image editors write (V5 headers, bit-fields, RLE8, OS/2), and hand-made ones.
convert -size 7x5 xc:white -fill red -draw "point 0,0" -fill lime -draw "rectangle 1,0 3,2" \
  -fill blue -draw "rectangle 4,1 6,4" -fill "#804020" -draw "point 2,4" -fill "#0AC85A" -draw "point 0,3" -strip bmp-source.png
convert bmp-source.png -alpha set -channel A -fx "(i+j)%2" +channel -strip bmp-alpha-source.png
convert bmp-source.png -define bmp:subtype=RGB565 bmp-magick-r5g6b5.bmp
convert bmp-source.png -define bmp:subtype=RGB555 bmp-magick-x1r5g5b5.bmp
convert bmp-alpha-source.png -define bmp:subtype=ARGB1555 bmp-magick-a1r5g5b5.bmp
convert bmp-alpha-source.png BMP:bmp-magick-a8r8g8b8.bmp
convert bmp-source.png BMP2:bmp-magick-os2.bmp
convert bmp-source.png -compress RLE BMP3:bmp-magick-rle8.bmp
python3 make-bmp-variants.py

# A GIF with a deferred clear and an uncompressed PCX, written byte by byte.
python3 make-gif-pcx-variants.py
