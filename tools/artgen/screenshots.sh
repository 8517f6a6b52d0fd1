#!/bin/sh
# Takes screenshots of the running game in a real window under a virtual
# display: the title screen, a game in play and the game-over banner (the
# game is left to run out of air). The pause screen answers the handheld's
# START button only, so it is shot only when a joystick is there to press it.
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

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display

(cd "$build/run" && exec ./delvo >/dev/null 2>&1) &
game=$!

shot() { # name
    if ! kill -0 "$game" 2>/dev/null; then
        echo "the game is no longer running; no $1 shot" >&2
        exit 1
    fi
    import -window root -crop 960x720+0+0 +repage "$shots/$1.png"
    echo "$shots/$1.png"
}
press() { # key
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
}

sleep 3
shot title
press space          # start a game
sleep 4
shot play
for k in 1 2 3; do   # dig a little so the field shows some vanishing
    press space
    sleep 1
done
shot digging
# Air runs out in about a minute and a half; the banner follows.
sleep 110
shot gameover
