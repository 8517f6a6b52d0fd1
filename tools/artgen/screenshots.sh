#!/bin/sh
# Takes screenshots of the running game in a real window under a virtual
# display: the title screen, a game in play, the pause screen and the
# game-over banner. The game is ended from the pause screen (P pauses, Q
# gives up), so the banner does not wait for the air to run out.
#
#   sh tools/artgen/screenshots.sh [BUILD_DIR] [DISPLAY_NUMBER]
#
# BUILD_DIR defaults to build (configured and built here); the shots go to
# BUILD_DIR/shots/. Needs Xvfb, xdotool and ImageMagick (import).
set -e
cd "$(dirname "$0")/../.."
build=${1:-build}
display=:${2:-92}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
shots=$build/shots
mkdir -p "$shots"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
# The game goes first: SDL takes the signal as a close request and the game
# leaves through its own path, which needs the display still there.
cleanup() {
    if [ -n "$game" ] && kill "$game" 2>/dev/null; then
        for i in $(seq 50); do
            kill -0 "$game" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$game" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display

(cd "$build/run" && exec ./delvo >/dev/null 2>&1) &
game=$!
window=""
for i in $(seq 50); do
    window=$(xdotool search --class delvo 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "no game window" >&2; exit 1; }
sleep 1
# Without a window manager nothing gives the window the keyboard focus.
xdotool windowfocus "$window"

shot() { # name
    if ! kill -0 "$game" 2>/dev/null; then
        echo "the game is no longer running; no $1 shot" >&2
        exit 1
    fi
    import -window "$window" "$shots/$1.png"
    echo "$shots/$1.png"
}
press() { # key
    xdotool keydown "$1" sleep 0.1 keyup "$1"
    sleep 0.3
}

sleep 2
shot title
press space          # start a game
sleep 4
shot play
for k in 1 2 3 4 5 6; do   # dig a little so the field shows some vanishing
    press space
    sleep 0.6
done
shot digging
press p              # the desktop's START
sleep 1
shot pause
press q              # the desktop's Y: give up the game
sleep 1.5
shot gameover
