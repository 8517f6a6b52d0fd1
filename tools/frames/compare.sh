#!/bin/sh
# Every presented frame of the replay corpus and the shipped demo, played by
# two builds' run folders, compared: a hash of each frame as it reaches the
# display (framehash.c, preloaded), under the dummy drivers, without real
# waits. Prints one line per replay and "same" or "DIFFERENT" at the end.
#
#   sh tools/frames/compare.sh OLD_RUN_DIR NEW_RUN_DIR [OUT_DIR]
set -e
here=$(cd "$(dirname "$0")" && pwd)
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
out=${3:-$(mktemp -d)}
mkdir -p "$out"
gcc -O2 -shared -fPIC -o "$out/framehash.so" "$here/framehash.c" -ldl
play() {  # RUN_DIR NAME REPLAY
    (cd "$1" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy FRAME_LOG="$out/$2" \
        LD_PRELOAD="$out/framehash.so" timeout 900 ./delvo --replay "$3" >/dev/null 2>&1) || true
}
status=same
for replay in "$here"/../../tests/replays/*.replay "$new/data/demo.replay"; do
    name=$(basename "$replay" .replay)
    play "$old" "$name.old" "$replay" &
    play "$new" "$name.new" "$replay" &
    wait
    frames=$(wc -l < "$out/$name.new")
    if cmp -s "$out/$name.old" "$out/$name.new" && [ "$frames" -gt 0 ]; then
        echo "$name: $frames frames, the same"
    else
        echo "$name: DIFFERENT ($(wc -l < "$out/$name.old") and $frames frames)"
        status=DIFFERENT
    fi
done
echo "$status"
[ "$status" = same ]
