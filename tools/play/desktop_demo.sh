#!/bin/sh
# Plays the desktop's manners in a real window under a virtual display with
# a window manager (openbox), with scripted key presses, from a copy of the
# run folder (the build's own settings and rankings are left alone):
#
#   1. the title bar says "Delvo"; the volume figure after a "-";
#   2. a game with air to spare, digging down, a shot every couple of seconds;
#   3. the game quit from the pause screen: the name entry opens while Space
#      is still held (it must not become an initial), then "Ab7" is typed;
#   4. the rankings from the title, with the new row marked; Escape leaves;
#      Escape twice on the title leaves the game;
#   5. the changed volume is in the copy's delvo.ini, every other line as
#      it was, and the game's lines reached its log while it ran.
#
#   sh tools/play/desktop_demo.sh OUTDIR [BUILD_DIR] [DISPLAY_NUMBER]
#
# BUILD_DIR defaults to build (configured and built here), the display to
# :95 (or DELVO_DISPLAY). Needs Xvfb, openbox, xdotool and ImageMagick.
set -e
[ -n "$1" ] || { echo "usage: $0 OUTDIR [BUILD_DIR] [DISPLAY_NUMBER]" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
build=${2:-build}
display=:${3:-${DELVO_DISPLAY:-95}}

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
run=$out/run
rm -rf "$run"
cp -r "$build/run" "$run"
rm -f "$run/data/delvo.scr" "$run/data/delvotime.scr"
# Air for a long dig; everything else as shipped.
sed -i 's/^AIR_DECREASE_WAIT .*/AIR_DECREASE_WAIT 100000/' "$run/data/delvo.ini"
cp "$run/data/delvo.ini" "$out/delvo.ini.before"

. tools/play/session.sh
wm=""
stop_all() {
    stop_game
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    stop_session
}
trap stop_all EXIT
start_display "$display"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
shot() { # name
    kill -0 "$game" 2>/dev/null || fail "the game is no longer running; no $1 shot"
    import -window root "$out/$1.png"
    echo "screenshot: $out/$1.png"
}
press() { # key
    xdotool keydown "$1" sleep 0.1 keyup "$1"
    sleep 0.3
}

(cd "$run" && exec ./delvo >"$out/game.log" 2>&1) &
game=$!
find_window || fail "no game window"
sleep 2
xdotool windowactivate "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
echo "window: $(xdotool getwindowname "$window"), $(xdotool getwindowgeometry "$window" | grep Geometry)"
grep -q "starting title loop" "$out/game.log" || fail "the game's lines did not reach its log while it ran"
shot 1-title-and-window
press minus
shot 2-volume-figure

press space
sleep 3
# The result line comes as the name entry opens.
ended() { grep -qE '^-?[0-9]+ -?[0-9]+ 1000000$' "$out/game.log"; }
# Digs on down for about forty seconds, a shot every two; now and then a
# step to the side, out of a pit.
i=0
while [ $i -lt 20 ] && ! ended; do
    xdotool keydown Down
    for k in 1 2 3 4; do
        ended && break
        xdotool keydown space sleep 0.06 keyup space sleep 0.4
    done
    xdotool keyup Down
    if [ $((i % 5)) -eq 4 ] && ! ended; then
        side=Left
        [ $((i % 10)) -eq 4 ] && side=Right
        xdotool keydown $side sleep 0.3 keyup $side
        xdotool keydown space sleep 0.06 keyup space
    fi
    i=$((i + 1))
    import -window root "$out/dig-$(printf %02d $i).png"
done
# Space held as the name entry opens must not become an initial: quit from
# the pause screen with it held (a game that ended by itself shows nothing
# of that).
if ! ended; then
    press p
    sleep 0.5
    xdotool keydown space
    press q
    for i in $(seq 100); do ended && break; sleep 0.1; done
fi
sleep 2
shot 3-name-entry-space-held
xdotool keyup space
sleep 0.3
xdotool type --delay 150 "Ab7"
sleep 0.5
shot 4-name-entry-typed
press Return
sleep 2.5
press Down
press Down
press space
sleep 1.5
shot 5-ranking-marked
press Escape
sleep 1.5
shot 6-title-after-rankings
press Escape
sleep 0.3
shot 7-title-escape-on-exit
press Escape
for i in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "a second Escape did not leave"
status=0
wait "$game" || status=$?
game=""
echo "exit status: $status"
cp "$run/data/delvo.ini" "$out/delvo.ini.after"
diff "$out/delvo.ini.before" "$out/delvo.ini.after" || true
grep -q "^Ab7$" "$run/data/delvo.scr" || fail "Ab7 is not in the saved score table"
echo "saved: $(paste - - - - <"$run/data/delvo.scr" | grep Ab7)"
