#!/bin/bash
# Times `vistrel-cli thumbs` against vipsthumbnail on one core, on three folders of the same
# photo saved three ways: baseline JPEG, progressive JPEG, and baseline with a 160 x 120 EXIF
# preview as cameras write it. Prints each folder's medians and their ratio.
#
#   bench/thumbs-vs-vips.sh [VISTREL_CLI] [COUNT] [RUNS]
#
# Needs vips and vipsthumbnail (libvips-tools), jpegtran (libjpeg-turbo-progs) and exiv2.
# VISTREL_CLI defaults to build/vistrel-cli, COUNT (pictures a folder) to 50, RUNS to 5.
set -euo pipefail

cli=$(realpath "${1:-build/vistrel-cli}")
count=${2:-50}
runs=${3:-5}
width=4000
height=3000
# vistrel-cli's default box of 100 fills the 128-pixel "normal" cache folder; vipsthumbnail
# makes the same box, and both write PNG.
edge=128

for tool in vips vipsthumbnail jpegtran exiv2 taskset; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$cli" ] || { echo "missing: $cli (build the vistrel-cli target)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 12-megapixel picture with smooth shapes and grain in every channel, which costs as much to
# decode as a photograph of the same size and quality.
make_photo() {
    local bands=()
    for seed in 1 2 3; do
        vips perlin "$work/p$seed.v" "$width" "$height" --cell-size $((200 + 60 * seed)) --seed "$seed"
        vips gaussnoise "$work/n$seed.v" "$width" "$height" --sigma 6 --mean 0 --seed "$seed"
        vips linear "$work/p$seed.v" "$work/l$seed.v" 200 128
        vips add "$work/l$seed.v" "$work/n$seed.v" "$work/c$seed.v"
        bands+=("$work/c$seed.v")
    done
    vips bandjoin "${bands[*]}" "$work/rgb.v"
    vips cast "$work/rgb.v" "$work/photo.v" uchar
    vips jpegsave "$work/photo.v" "$work/photo.jpg" --Q 90 --optimize-coding
    vips thumbnail "$work/photo.jpg" "$work/camera-thumb.jpg[Q=85,strip]" 160 --height 120
    rm -f "$work"/*.v
}

make_folders() {
    mkdir -p "$work/baseline" "$work/progressive" "$work/preview"
    cp "$work/photo.jpg" "$work/camera.jpg"
    exiv2 -M"set Exif.Image.Make Bench" "$work/camera.jpg"
    (cd "$work" && exiv2 -it camera.jpg)
    jpegtran -progressive -copy all -outfile "$work/progressive.jpg" "$work/photo.jpg"
    for i in $(seq -w 1 "$count"); do
        cp "$work/photo.jpg" "$work/baseline/$i.jpg"
        cp "$work/progressive.jpg" "$work/progressive/$i.jpg"
        cp "$work/camera.jpg" "$work/preview/$i.jpg"
    done
}

# Seconds of one run: the thumbnail cache and vipsthumbnail's output start empty each time.
time_vistrel() {
    rm -rf "$work/cache"
    local start end
    start=$(date +%s%N)
    XDG_CACHE_HOME="$work/cache" taskset -c 0 "$cli" thumbs "$1" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

time_vips() {
    rm -rf "$work/out"
    mkdir -p "$work/out"
    local start end
    start=$(date +%s%N)
    taskset -c 0 vipsthumbnail --size "${edge}x${edge}" -o "$work/out/%s.png" "$1"/*.jpg
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Both must make thumbnails of the same box: the longer side is the box's edge.
check_sizes() {
    local ours theirs
    ours=$(find "$work/cache/thumbnails/normal" -name '*.png' | head -1)
    theirs=$(find "$work/out" -name '*.png' | head -1)
    local a b
    a=$(vipsheader -f width "$ours")x$(vipsheader -f height "$ours")
    b=$(vipsheader -f width "$theirs")x$(vipsheader -f height "$theirs")
    [ "$a" = "$b" ] || echo "  note: thumbnail sizes differ: vistrel $a, vipsthumbnail $b" >&2
    echo "$a"
}

make_photo
make_folders
printf '%-12s %6s %14s %18s %8s\n' folder files "vistrel s" "vipsthumbnail s" ratio
for kind in baseline progressive preview; do
    folder="$work/$kind"
    ours=()
    theirs=()
    time_vistrel "$folder" >/dev/null
    time_vips "$folder" >/dev/null
    for _ in $(seq "$runs"); do
        ours+=("$(time_vistrel "$folder")")
        theirs+=("$(time_vips "$folder")")
    done
    size=$(check_sizes)
    a=$(printf '%s\n' "${ours[@]}" | median)
    b=$(printf '%s\n' "${theirs[@]}" | median)
    awk -v k="$kind" -v n="$count" -v a="$a" -v b="$b" -v s="$size" \
        'BEGIN { printf "%-12s %6d %14.2f %18.2f %8.2f   (%s)\n", k, n, a / 1e6, b / 1e6, a / b, s }'
done
