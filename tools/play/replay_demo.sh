#!/bin/sh
# Replays in the running game, under a virtual display, with scripted keys:
#
#   1. from a run folder without ranking files, leaves the title alone for
#      30 s: the demo plays (shot), a key brings the title back (shot);
#   2. plays a game by hand (digs until the air runs out), confirms the name
#      entry; the game's replay is saved beside the rankings;
#   3. opens the ranking screen, chooses that row, Return plays it (shot),
#      Escape ends it and the ranking screen is back (shot); leaves;
#   4. ./delvo --replay with that file (shot), which exits at its end, and
#      ./delvo --verify on it.
#
#   sh tools/play/replay_demo.sh OUTDIR [BUILD_DIR] [DISPLAY_NUMBER]
#
# BUILD_DIR defaults to build, the display to :95 (or DELVO_DISPLAY). OUTDIR
# receives the screenshots, the game's output and the hand-played replay.
set -e
[ -n "$1" ] || { echo "usage: $0 OUTDIR [BUILD_DIR] [DISPLAY_NUMBER]" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
build=${2:-build}
display=:${3:-${DELVO_DISPLAY:-95}}

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
run=$(cd "$build/run" && pwd)
rm -f "$run/data/delvo.scr" "$run/data/delvotime.scr" "$run"/data/delvo-*.replay "$run"/data/delvotime-*.replay

. tools/play/session.sh
trap stop_session EXIT
start_display "$display"

start() { # name [arguments]
    log=$out/$1.log
    shift
    (cd "$run" && exec stdbuf -oL ./delvo "$@" >"$log" 2>&1) &
    game=$!
    find_window || fail "no game window"
    sleep 1
    xdotool windowfocus "$window"
    sleep 1
}

echo "== the title left alone"
start run
shot 1-title
sleep 34
shot 2-demo
press x
sleep 1
shot 3-title-again

echo "== a game played by hand"
# Played until one scores enough to enter the table (a few points do).
ended() { [ "$(grep -cE '^-?[0-9]+ -?[0-9]+ 1000000$' "$out/run.log")" -gt "$games" ]; }
games=0
while [ "$games" -lt 3 ] && ! ls "$run"/data/delvo-*.replay >/dev/null 2>&1; do
    press space
    sleep 3
    for i in $(seq 300); do
        ended && break
        case $((i % 15)) in
        5) press Left ;;
        10) press Right ;;
        *) xdotool keydown Down; press space; xdotool keyup Down ;;
        esac
    done
    ended || fail "the game did not end"
    games=$((games + 1))
    sleep 2
    # The name entry, when the result entered a table ("N.R"); else the title is back.
    if [ "$(grep -c 'starting title loop' "$out/run.log")" -le "$games" ]; then press Return; fi
    sleep 3
done
ls "$run"/data/delvo-*.replay >/dev/null 2>&1 || fail "no replay kept beside the rankings"
file=$(ls "$run"/data/delvo-*.replay | head -1)
row=$(basename "$file" .replay | sed 's/delvo-//')
cp "$file" "$out/hand-played.replay"

echo "== watching row $row"
press Down
press Down
press space
sleep 1.5
i=0
while [ "$i" -lt "$row" ]; do press Down; i=$((i + 1)); done
shot 4-rankings
press Return
sleep 6
shot 5-replay
press Escape
sleep 1.5
shot 6-rankings-again
press space
sleep 1.5
for line in 1 2 3 4 5; do press Down; done
press space
finish 600

echo "== --replay"
start replay --replay "$file"
sleep 4
shot 7-command-line-replay
finish 600
echo "exit status $status"
(cd "$run" && ./delvo --verify "$file")
