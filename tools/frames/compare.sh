#!/bin/sh
# Every presented frame of the replay corpus and the shipped demo, played by
# two builds' run folders, compared: a hash of each frame as it reaches the
# display (framehash.c, preloaded), under the dummy drivers, without real
# waits. Prints one line per replay and "same" or "DIFFERENT" at the end.
#
#   sh tools/frames/compare.sh OLD_RUN_DIR NEW_RUN_DIR [OUT_DIR]
#
# Both builds play the same files: this checkout's tests/replays and the new
# run folder's demo. When the two builds read different files (the corpus
# and the demo recorded again for a new build, in a form the old one cannot
# read), OLD_REPLAYS names the folder of the old build's files; each of the
# new build's files is then compared with the old file of its name, and the
# demo with each run folder's own.
set -e
here=$(cd "$(dirname "$0")" && pwd)
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
out=${3:-$(mktemp -d)}
oldReplays=${OLD_REPLAYS:+$(cd "$OLD_REPLAYS" && pwd)}
mkdir -p "$out"
gcc -O2 -shared -fPIC -o "$out/framehash.so" "$here/framehash.c" -ldl
play() {  # RUN_DIR NAME REPLAY
    (cd "$1" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy FRAME_LOG="$out/$2" \
        LD_PRELOAD="$out/framehash.so" timeout 900 ./delvo --replay "$3" >/dev/null 2>&1) || true
}
status=same
for replay in "$here"/../../tests/replays/*.replay "$new/data/demo.replay"; do
    name=$(basename "$replay" .replay)
    oldReplay=$replay
    if [ -n "$oldReplays" ]; then
        oldReplay=$oldReplays/$name.replay
        [ "$name" = demo ] && oldReplay=$old/data/demo.replay
    fi
    rm -f "$out/$name.old" "$out/$name.new"
    play "$old" "$name.old" "$oldReplay" &
    play "$new" "$name.new" "$replay" &
    wait
    frames=$(wc -l 2>/dev/null < "$out/$name.new" || echo 0)
    if cmp -s "$out/$name.old" "$out/$name.new" && [ "$frames" -gt 0 ]; then
        echo "$name: $frames frames, the same"
    else
        echo "$name: DIFFERENT ($(wc -l 2>/dev/null < "$out/$name.old" || echo 0) and $frames frames)"
        status=DIFFERENT
    fi
done
echo "$status"
[ "$status" = same ]
