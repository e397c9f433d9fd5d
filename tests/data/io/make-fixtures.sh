#!/usr/bin/env bash
# Regenerates the image fixtures that Qt cannot write itself (needs ImageMagick 6).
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
