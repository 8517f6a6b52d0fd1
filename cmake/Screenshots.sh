#!/bin/sh
# Screenshots for the software centres, from the game's own frames: the title
# and the demo in play, each the last frame saved after a few seconds of a
# scratch copy of the run folder (its own settings at the window's smallest
# size), made twice that size by the art generator.
#
#   sh cmake/Screenshots.sh RUN_DIR ARTGEN OUT_DIR
set -e
run=$(cd "$1" && pwd)
artgen=$2
out=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out" "$scratch/data"
for name in bmp mod wav demo.replay; do ln -s "$run/data/$name" "$scratch/data/$name"; done
ln -s "$run/player" "$scratch/player"
printf 'WINDOW_SCALE 1\nATTRACT_MODE NO\n' > "$scratch/data/delvo.ini"
shoot() {  # NAME SECONDS ARGUMENTS...
    name=$1 seconds=$2
    shift 2
    mkdir "$scratch/$name"
    (cd "$scratch/$name" && ln -s ../data data && ln -s ../player player &&
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1 \
            timeout "$seconds" "$run/delvo" "$@" >/dev/null 2>&1) || true
    last=$(ls "$scratch/$name"/SDL_window*.bmp | tail -n 1)
    "$artgen" --screenshot "$last" "$out/$name.png"
}
shoot title 3
shoot play 5 --replay data/demo.replay
