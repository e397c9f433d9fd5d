#!/usr/bin/env bash
# Runs the bash completion of vistrel-cli on typed command lines and checks what it offers.
set -uo pipefail
source "$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/album"
touch "$folder/a.shp" "$folder/b.jpg" "$folder/c.sld"

status=0
# expect "WORDS TYPED" "OFFERED": the last word is the one being completed.
expect()
{
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vistrel_cli
    local offered
    offered=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    if [[ ${offered% } != "$2" ]]; then
        echo "'$1' offers '${offered% }', not '$2'"
        status=1
    fi
}
cd "$folder" || exit 1
expect "vistrel-cli th" "thumbs"
expect "vistrel-cli --v" "--version"
expect "vistrel-cli rotate " "left right"
expect "vistrel-cli effect sp" "splitblur splitlight spotlight"
expect "vistrel-cli effect sepia " ""
expect "vistrel-cli effect sepia 40 " "a.shp album b.jpg c.sld"
expect "vistrel-cli effect sepia 40 in.jpg out.jpg --" "--seed"
expect "vistrel-cli crop 1 2 3 " ""
expect "vistrel-cli crop 1 2 3 4 in.jpg out.jpg --shapes " "a.shp album"
expect "vistrel-cli crop 1 2 3 4 in.jpg out.jpg --shapes a.shp " "a.shp album"
expect "vistrel-cli crop 1 2 3 4 in.jpg out.jpg --shapes a.shp x.shp --" "--ellipse --shapes"
expect "vistrel-cli render b.jpg " "a.shp album"
expect "vistrel-cli slides " "album c.sld"
expect "vistrel-cli gif out.gif --interval 2 --list " "album c.sld"
expect "vistrel-cli gif out.gif --interval " ""
expect "vistrel-cli thumbs " "album"
expect "vistrel-cli frobnicate " ""
[ $status -eq 0 ] && echo "completion offers what each command takes"
exit $status
