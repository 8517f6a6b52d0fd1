#!/bin/sh
# Plays the rankings from start to exit in a real window under a virtual
# display, with scripted key presses:
#
#   1. from a run folder without ranking files, starts the game (both files
#      are made with the default rows), plays a game (digs, then lets the air
#      run out), enters the initials "DEV" with the arrows and Space, confirms
#      with Return, opens the ranking screen from the title (Down, Down, Space),
#      leaves from the title;
#   2. starts the game again and opens the ranking screen: DEV is still there;
#   3. starts a game and closes the window with the window manager's close
#      request (WM_DELETE_WINDOW): the rankings are saved and the process
#      exits with status 0.
#
#   sh tools/play/rankings_demo.sh OUTDIR [BUILD_DIR] [DISPLAY_NUMBER]
#
# BUILD_DIR defaults to build (configured and built here), the display to :94.
# OUTDIR receives the screenshots, the game's output of each run and the two
# ranking files before (as the first start wrote them) and after. Needs Xvfb,
# xdotool, ImageMagick (import), a C compiler and the X11 headers.
set -e
[ -n "$1" ] || { echo "usage: $0 OUTDIR [BUILD_DIR] [DISPLAY_NUMBER]" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
root=$(pwd)
build=${2:-build}
display=:${3:-94}
initials=DEV

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
run=$(cd "$build/run" && pwd)
cc -O2 -o "$out/wm_close" "$root/tools/play/wm_close.c" -lX11

# A fresh start: no ranking files.
rm -f "$run/data/delvo.scr" "$run/data/delvotime.scr"

. tools/play/session.sh
trap stop_session EXIT
start_display "$display"


# Starts the game in its run folder; its output (line-buffered, so that the
# result line can be watched) goes to OUTDIR/NAME.log.
start() { # name
    log=$out/$1.log
    (cd "$run" && exec stdbuf -oL ./delvo >"$log" 2>&1) &
    game=$!
    find_window || fail "no game window"
    sleep 1
    # No window manager gives it the focus: the keys go where the focus is.
    xdotool windowfocus "$window"
    sleep 2
}
# A short tap: held for more than a frame but less than the name entry's
# four-frame cursor step, so each moves the cursor by exactly one character.
# One xdotool process times the hold, so that starting a second one cannot
# stretch it.
tap() { # key
    xdotool keydown "$1" sleep 0.035 keyup "$1"
    sleep 0.12
}
# Enters one character of the name strip; the cursor is at $cursor.
strip="0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ."
cursor=0
enter() { # character
    prefix=${strip%%"$1"*}
    target=${#prefix}
    while [ "$cursor" -lt "$target" ]; do tap Right; cursor=$((cursor + 1)); done
    while [ "$cursor" -gt "$target" ]; do tap Left; cursor=$((cursor - 1)); done
    tap space
}
# The title's menu: RANKING is its third line, EXIT its sixth.
open_rankings() {
    press Down
    press Down
    press space
    sleep 1.5
}
leave() {
    for line in 1 2 3 4 5; do press Down; done
    press space
    finish
}

echo "== run 1: a game that enters the table"
start run1
cp "$run/data/delvo.scr" "$out/before-delvo.scr"
cp "$run/data/delvotime.scr" "$out/before-delvotime.scr"
shot 1-title
press space              # start a game
sleep 3
# Dig on down, but not past the end of the game: a press left over would
# type into the name entry.
ended() { grep -qE '^-?[0-9]+ -?[0-9]+ 1000000$' "$out/run1.log"; }
for i in $(seq 45); do
    ended && break
    press space
    sleep 0.4
done
shot 2-play
# The air runs out within about a minute and a half; the result line follows.
result=""
for i in $(seq 300); do
    result=$(grep -E '^-?[0-9]+ -?[0-9]+ 1000000$' "$out/run1.log" | tail -1) || true
    [ -n "$result" ] && break
    sleep 1
done
[ -n "$result" ] || fail "the game did not end"
score=${result%% *}
lowest=$(sed -n 40p "$out/before-delvo.scr" | tr -d ' ')
echo "result (score depth time): $result; the lowest score in the table is $lowest"
[ "$score" -gt "$lowest" ] || fail "score $score does not beat the table's lowest, $lowest"
sleep 1.5
shot 3-name-entry
for c in $(echo "$initials" | sed 's/./& /g'); do enter "$c"; done
sleep 0.3
shot 4-name-entered
press Return
sleep 2.5
shot 5-title-again
open_rankings
shot 6-ranking
press Right
sleep 1
shot 7-ranking-time-page
press space
sleep 1.5
leave
echo "run 1 exit status: $status"
[ "$status" -eq 0 ] || fail "run 1 ended with status $status"
cp "$run/data/delvo.scr" "$out/after-delvo.scr"
cp "$run/data/delvotime.scr" "$out/after-delvotime.scr"
grep -qx "$initials" "$out/after-delvo.scr" || fail "$initials is not in the saved score table"

echo "== run 2: the initials are still there"
start run2
open_rankings
shot 8-ranking-after-restart
press space
sleep 1.5
leave
echo "run 2 exit status: $status"
[ "$status" -eq 0 ] || fail "run 2 ended with status $status"

echo "== run 3: the window's close request during a game"
before=$(stat -c '%i %Y' "$run/data/delvo.scr" "$run/data/delvotime.scr")
sleep 1.1                # a save now shows in the files' times
start run3
press space
sleep 3
press space
sleep 1
shot 9-play-before-close
"$out/wm_close" "$window"
finish
after=$(stat -c '%i %Y' "$run/data/delvo.scr" "$run/data/delvotime.scr")
echo "run 3 exit status: $status"
[ "$status" -eq 0 ] || fail "run 3 ended with status $status"
[ "$before" != "$after" ] || fail "the rankings were not saved on the close request"
cmp -s "$run/data/delvo.scr" "$out/after-delvo.scr" || fail "the close request changed the score table"
cmp -s "$run/data/delvotime.scr" "$out/after-delvotime.scr" || fail "the close request changed the time table"
echo "rankings saved again (files replaced, contents unchanged)"

echo "== ranking files in $out"
for f in before-delvo.scr before-delvotime.scr after-delvo.scr after-delvotime.scr; do
    echo "-- $f ($(wc -c <"$out/$f") bytes)"
    paste - - - - <"$out/$f"
done
