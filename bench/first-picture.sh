#!/bin/bash
# Time from launch to the picture on screen, and the peak memory until then, for Vistrel and for
# the other viewers Debian packages that are installed (Gwenview, Eye of GNOME, gThumb, qimgv,
# geeqie), each started with the picture on its command line under the same X server.
#
#   bench/first-picture.sh [VISTREL] [RUNS]
#
# The pictures are made here: a 24-megapixel JPEG, a 108-megapixel PNG and a 400-megapixel JPEG,
# a grey gradient with a green block over their middle 60 %. "On screen" is the moment the
# screen shows that green at its middle (960, 560), where every viewer puts the middle of a
# fitted picture. Prints a Markdown table of medians over RUNS (default 3).
# Needs Xvfb, ImageMagick (import), netpbm and libjpeg-turbo-progs (cjpeg).
set -euo pipefail

program=$(realpath "${1:-build/vistrel}")
runs=${2:-3}
for tool in Xvfb import cjpeg pnmtopng python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$program" ] || { echo "missing: $program (build the vistrel target)" >&2; exit 1; }

work=$(mktemp -d)
display=:$((80 + RANDOM % 9))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

# A PPM of WIDTH x HEIGHT: a grey gradient, the middle 60 % green (0, 160, 80).
ppm() {
    python3 - "$1" "$2" <<'PY'
import sys
w, h = int(sys.argv[1]), int(sys.argv[2])
out = sys.stdout.buffer
out.write(b"P6\n%d %d\n255\n" % (w, h))
x0, x1, y0, y1 = w // 5, w - w // 5, h // 5, h - h // 5
for y in range(h):
    g = 40 + (y * 160) // h
    row = bytearray([g]) * (w * 3)
    if y0 <= y < y1:
        row[x0 * 3:x1 * 3] = b"\x00\xa0\x50" * (x1 - x0)
    out.write(row)
PY
}

ppm 6000 4000 | cjpeg -quality 90 > "$work/24MP.jpg"
ppm 12000 9000 | pnmtopng > "$work/108MP.png"
ppm 23100 17320 | cjpeg -quality 90 > "$work/400MP.jpg"

# Whether ImageMagick's text of a pixel is the green, within what JPEG's rounding moves it.
green() {
    [[ "$1" =~ \(([0-9]+),([0-9]+),([0-9]+)\) ]] || return 1
    local r=${BASH_REMATCH[1]} g=${BASH_REMATCH[2]} b=${BASH_REMATCH[3]}
    ((r <= 8 && g >= 152 && g <= 168 && b >= 72 && b <= 88))
}

# Seconds until the green shows, then the peak resident size in MB; "-" when it never shows.
measure() {
    local home=$work/home
    rm -rf "$home"
    mkdir -p "$home"
    local start now
    start=$(date +%s.%N)
    DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
        "$@" >/dev/null 2>&1 &
    local pid=$!
    local shown="-" peak="-"
    for _ in $(seq 1 600); do
        pixel=$(DISPLAY=$display import -window root -crop 1x1+960+560 -depth 8 txt:- 2>/dev/null | tail -1)
        if green "$pixel"; then
            now=$(date +%s.%N)
            shown=$(python3 -c "print(f'{$now - $start:.2f}')")
            peak=$(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$pid/status" 2>/dev/null || echo "-")
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$shown $peak"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'
}

viewers=("Vistrel:$program --new-window")
for peer in gwenview eog gthumb qimgv geeqie; do
    command -v "$peer" >/dev/null && viewers+=("$peer:$peer")
done

echo "| picture | $(for v in "${viewers[@]}"; do printf '%s (s / MB) | ' "${v%%:*}"; done)"
echo "|---|$(for _ in "${viewers[@]}"; do printf -- '---|'; done)"
for picture in 24MP.jpg 108MP.png 400MP.jpg; do
    line="| $picture |"
    for viewer in "${viewers[@]}"; do
        read -r -a command <<< "${viewer#*:}"
        times=() peaks=()
        for _ in $(seq 1 "$runs"); do
            read -r t p < <(measure "${command[@]}" "$work/$picture")
            times+=("$t")
            peaks+=("$p")
        done
        line+=" $(printf '%s\n' "${times[@]}" | median) / $(printf '%s\n' "${peaks[@]}" | median) |"
    done
    echo "$line"
done
