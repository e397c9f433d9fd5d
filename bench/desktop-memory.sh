#!/bin/bash
# The desktop program's memory while it shows a big picture opened from the command line, in a
# folder of its own with an empty thumbnail cache (so its thumbnail is made too): the peak
# resident size once the window has settled, against the picture's raster (4 bytes a pixel).
#
#   bench/desktop-memory.sh [VISTREL] [WIDTH] [HEIGHT]
#
# Needs Xvfb and vips (libvips-tools). VISTREL defaults to build/vistrel; the picture to
# 12000 x 9000 (108 megapixels), written as PNG and as TIFF.
set -euo pipefail

program=$(realpath "${1:-build/vistrel}")
width=${2:-12000}
height=${3:-9000}

for tool in Xvfb vips; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$program" ] || { echo "missing: $program (build the vistrel target)" >&2; exit 1; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

vips xyz "$work/xyz.v" "$width" "$height"
vips cast "$work/xyz.v" "$work/picture.v" uchar --shift
vips bandjoin "$work/picture.v $work/picture.v" "$work/rgb4.v"
vips extract_band "$work/rgb4.v" "$work/rgb.v" 0 --n 3
raster_kb=$((width * height * 4 / 1024))

for format in png tif; do
    rm -rf "$work/shown" "$work/home"
    mkdir -p "$work/shown" "$work/home"
    vips copy "$work/rgb.v" "$work/shown/picture.$format"
    DISPLAY=$display XDG_CONFIG_HOME=$work/home XDG_CACHE_HOME=$work/home \
        "$program" "$work/shown/picture.$format" >/dev/null 2>&1 &
    pid=$!
    peak=0
    # Settled: the peak has not moved for five seconds.
    for _ in $(seq 1 120); do
        sleep 1
        now=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
        if [ "$now" = "$peak" ]; then
            steady=$((${steady:-0} + 1))
            [ "$steady" -ge 5 ] && break
        else
            steady=0
            peak=$now
        fi
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v f="$format" -v p="$peak" -v r="$raster_kb" \
        'BEGIN { printf "%s: peak %d MB = %.2f rasters, or one raster + %d MB\n", f, p / 1024, p / r, (p - r) / 1024 }'
done
