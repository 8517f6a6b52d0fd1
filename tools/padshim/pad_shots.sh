#!/bin/sh
# The controls screen and the hints with a pad in hand, played under a
# running X server (Xvfb with a window manager) through padshim:
#
#   DISPLAY=:75 sh tools/padshim/pad_shots.sh build/run OUT_DIR
#
# Plays a scratch copy of the run folder: a pad button moved on the
# controls screen (the wait, the refusal of a held button, the swap), the
# title, a game dug with the moved button, its pause, and the name entry
# once the air has run out; each a PNG in OUT_DIR.
set -e
here=$(cd "$(dirname "$0")" && pwd)
run=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
trap 'kill $game 2>/dev/null || true; rm -rf "$scratch"' EXIT
gcc -O2 -shared -fPIC -o "$scratch/padshim.so" "$here/padshim.c" -ldl -lpthread
cp -r "$run" "$scratch/run"
mkfifo "$scratch/pad"
(cd "$scratch/run" && SDL_AUDIODRIVER=dummy DELVO_PAD_FIFO="$scratch/pad" LD_PRELOAD="$scratch/padshim.so" \
    exec ./delvo >"$out/game.log" 2>&1) &
game=$!
sleep 3
pad() { echo "$1" >"$scratch/pad"; sleep "${2:-0.4}"; }
shot() {
    window=$(xdotool search --name '^Delvo$' | head -1)
    import -window "$window" "$out/$1.png"
}
# The layout's buttons: 0 south (A), 1 east (B), 2 west (X), 3 north (Y), 6 start, 11..14 the d-pad.
pad "press 12"            # the title's second choice: the line below it names the screens
shot title-pad
pad "press 14"            # < OPTIONS >
pad "press 0" 0.8         # the options
for i in 1 2 3 4 5 6; do pad "press 12" 0.35; done
pad "press 0" 0.8         # CONTROLS
shot controls-screen
for i in 1 2 3 4; do pad "press 12" 0.35; done
pad "press 0"             # DIG: press the new button
shot rebinding-wait
pad "press 3"             # Y, which QUIT holds
shot rebinding-held
pad "press 3"             # again: swapped
shot rebinding-swapped
pad "press 1" 0.6         # B leaves the controls, then the options
pad "press 1" 1.0
shot title-pad-moved
pad "press 11"
pad "press 3" 2.5         # START with the moved dig: how to play opens first
pad "press 3" 3.0         # and leaves on dig
# Dig down with the moved dig for a score that ranks.
pad "down 12" 0.3
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do pad "press 3" 0.5; done
pad "up 12" 0.3
shot hud-pad
pad "press 6" 0.8
shot pause-pad
pad "press 6" 0.5
# Left alone, the air runs out; the result, then the name entry.
sleep 90
shot result-pad
pad "press 2" 1.5
shot name-entry-pad
pad "press 0"
pad "press 14"
pad "press 0"
shot name-entry-pad-letters
