#!/bin/sh
# Writes a contact sheet of every picture the art generator makes: one PNG,
# each picture scaled up and labelled, magenta shown as the dark backdrop the
# game puts behind it. Also writes mock-ups of whole screens put together
# from the pictures the way the game draws them.
#
#   sh tools/artgen/contact_sheet.sh [BUILD_DIR] [OUT.png]
#
# BUILD_DIR defaults to build-art (configured and built here if needed); the
# sheet goes to BUILD_DIR/contact_sheet.png and the mock-ups to
# BUILD_DIR/mockups.png. Needs ImageMagick (montage, convert).
set -e
cd "$(dirname "$0")/../.."
build=${1:-build-art}
out=${2:-$build/contact_sheet.png}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target delvo_artgen -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
run=$build/artgen-sheet
rm -rf "$run"
mkdir -p "$run"
"$build/tools/artgen/delvo_artgen" tools/artgen "$run" >/dev/null
"$build/tools/artgen/delvo_artgen" --mockups tools/artgen "$run/mock"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Shows one picture at a scale, magenta as the game's dark backdrop, labelled.
shot() { # file scale label
    convert "$1" -fill '#1e182c' -opaque '#ff00ff' -filter point -resize "$2"00% \
        -background '#0c0a12' -fill '#e0dce8' -font DejaVu-Sans -pointsize 12 \
        label:"$3" -gravity center -append "$tmp/$4.png"
}
n=0
group() { # name scale columns files...
    name=$1 scale=$2 cols=$3
    shift 3
    files=""
    for f in "$@"; do
        n=$((n + 1))
        base=$(basename "$f" .bmp)
        shot "$f" "$scale" "$base" "$name-$n"
        files="$files $tmp/$name-$n.png"
    done
    # shellcheck disable=SC2086
    montage $files -background '#0c0a12' -geometry +6+6 -tile "$cols"x "$tmp/group-$name.png"
}

b=$run/data/bmp
p=$run/player
group blocks 3 5 "$b"/block_*.bmp
group tiles 4 13 "$b"/hard*.bmp "$b"/capsule.bmp "$b"/vanish*.bmp "$b"/title_tile.bmp "$b"/icon.bmp
group player 4 10 "$p"/*.bmp
group screens 2 2 "$b"/title.bmp "$b"/rank_score.bmp "$b"/rank_time.bmp "$b"/name_frame.bmp
group hud 3 4 "$b"/panel.bmp "$b"/shaft.bmp "$b"/gauge.bmp "$b"/engrave8.bmp
group overlays 3 4 "$b"/menu_*.bmp "$b"/gameover.bmp "$b"/goal.bmp "$b"/notice_air.bmp "$b"/warn_air.bmp "$b"/pause.bmp
group signs 2 5 "$b"/sign*.bmp

convert "$tmp"/group-blocks.png "$tmp"/group-tiles.png "$tmp"/group-player.png "$tmp"/group-hud.png \
    "$tmp"/group-overlays.png "$tmp"/group-signs.png "$tmp"/group-screens.png \
    -background "#0c0a12" -gravity west -append +repage "$out"
echo "contact sheet: $out"

mock=$(dirname "$out")/mockups.png
files=""
for f in "$run"/mock/*.bmp; do
    n=$((n + 1))
    shot "$f" 2 "$(basename "$f" .bmp)" "mock-$n"
    files="$files $tmp/mock-$n.png"
done
# shellcheck disable=SC2086
montage $files -background '#0c0a12' -geometry +6+6 -tile 2x "$mock"
echo "mock-ups: $mock"
