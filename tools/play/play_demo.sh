#!/bin/sh
# Plays Delvo in a real window under a virtual display with scripted key
# presses, as a player would: from the title into a game, digs down, walks,
# breaks the hard blocks beside the shaft (20 air each), pauses with P and
# resumes with P, and lets the rest of the air run out until the game-over
# banner shows. Screenshots go into the folder given:
#   title.png, play.png, pause.png, resumed.png, lowair.png, gameover.png, after.png
# and the game's own output into stdout.txt and stderr.txt.
#
#   sh tools/play/play_demo.sh SHOTS_DIR [BUILD_DIR]
#
# BUILD_DIR defaults to build (configured and built here). The game runs
# from a copy of BUILD_DIR/run, so the rankings there stay as they are.
# Display :93 unless DELVO_DISPLAY names another number. Needs Xvfb, xdotool
# and ImageMagick (import).
set -e
if [ $# -lt 1 ]; then
    echo "usage: $0 SHOTS_DIR [BUILD_DIR]" >&2
    exit 2
fi
mkdir -p "$1"
shots=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
build=${2:-build}
display=:${DELVO_DISPLAY:-93}

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null

run=$(mktemp -d /tmp/delvo-demo-XXXXXX)
cp -r "$build/run/." "$run/"
rm -f "$run/data/delvo.scr" "$run/data/delvotime.scr"

. tools/play/session.sh
trap 'stop_session; rm -rf "$run"' EXIT INT TERM
start_display "$display"

# No sound card here: SDL's own silent device keeps the mixer running.
# The shots are read at three times the game's size, a little more than the
# game itself would choose for this display.
(cd "$run" && SDL_AUDIODRIVER=dummy SDL12COMPAT_WINDOW_SCALING=3 exec stdbuf -oL ./delvo >"$shots/stdout.txt" 2>"$shots/stderr.txt") &
game=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "no game window came up" >&2
    exit 1
fi
# Without a window manager the keys go to the window under the pointer.
xdotool mousemove --window "$window" 480 360

alive() {
    if ! kill -0 "$game" 2>/dev/null; then
        echo "the game is no longer running" >&2
        exit 1
    fi
}
shot() { # name
    alive
    import -window "$window" "$shots/$1.png"
    echo "$shots/$1.png"
}
press() { # key [seconds held]
    alive
    xdotool keydown "$1"
    sleep "${2:-0.08}"
    xdotool keyup "$1"
    sleep 0.08
}
dig() { # times
    for _ in $(seq "$1"); do
        press space
        sleep 0.1
    done
}

# Whether the screenshot's pixel (x, y) is near the colour r g b.
near() { # file x y r g b
    rgb=$(convert "$1" -format \
        "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:)
    r=${rgb%% *}
    rest=${rgb#* }
    g=${rest%% *}
    b=${rest#* }
    [ $(((r - $4) * (r - $4) + (g - $5) * (g - $5) + (b - $6) * (b - $6))) -le 300 ]
}
# The low-air warning, drawn at (33, 25) and three times the size: two
# points of its red frame.
showsLowAir() { # file
    near "$1" 103 115 244 118 98 && near "$1" 544 115 156 36 48
}

sleep 2.5
shot title
press space                  # "start a game"
sleep 3                      # fade out, fade in, the drop into the shaft
press Down
dig 1                        # the block under the player
sleep 0.8                    # it vanishes; the player falls a row
press Left 0.1 && dig 5      # a hard block: five hits, 20 air
shot play
press p                      # pause
sleep 1
shot pause
press p                      # and on again
sleep 0.5
shot resumed
press Right 0.1 && dig 5
press Down && dig 1
sleep 0.8
press Left 0.1 && dig 5
press Right 0.1 && dig 5     # air below a quarter now
press Left 0.3               # a step into the hole on the left

# The warning blinks six frames in twelve: a few shots catch it.
tries=0
while [ "$tries" -lt 12 ]; do
    tries=$((tries + 1))
    import -window "$window" "$shots/.low.png"
    if showsLowAir "$shots/.low.png"; then
        mv "$shots/.low.png" "$shots/lowair.png"
        echo "$shots/lowair.png"
        break
    fi
    sleep 0.05
done
rm -f "$shots/.low.png"
[ -f "$shots/lowair.png" ] || echo "no shot caught the low-air warning" >&2

# Wait for the game-over banner: the game prints its result 250 frames
# after the loss, and the banner shows from the 21st of them, so the last
# shot taken before that line shows it.
polls=0
while ! grep -q '^[0-9-]* [0-9-]* 1000000$' "$shots/stdout.txt"; do
    polls=$((polls + 1))
    if [ "$polls" -gt 400 ]; then
        echo "the game did not end" >&2
        exit 1
    fi
    [ -f "$shots/.last.png" ] && mv "$shots/.last.png" "$shots/.previous.png"
    alive
    import -window "$window" "$shots/.last.png"
    sleep 0.4
done
mv "$shots/.previous.png" "$shots/gameover.png"
rm -f "$shots/.last.png"
echo "$shots/gameover.png"
sleep 2
shot after
echo "result (score depth time): $(grep '1000000$' "$shots/stdout.txt")"
