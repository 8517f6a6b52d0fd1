#!/bin/sh
# What every frame costs, in instructions counted by callgrind: builds the
# game and the framecost benchmark in BUILD_DIR (default build), plays its
# seeded games, worst fields and screens headless under callgrind (one dump
# per frame, kept in BUILD_DIR/framecost/) and prints the table.
#
#   sh tools/framecost/framecost.sh [quick] [BUILD_DIR]
#
# quick plays fewer frames of each game. Installs valgrind when it is missing.
set -e
cd "$(dirname "$0")/../.."
quick=""
if [ "$1" = quick ]; then
    quick=quick
    shift
fi
build=${1:-build}
sh scripts/setup.sh valgrind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
cmake --build "$build" --target framecost -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
out=$(pwd)/$build/framecost
rm -rf "$out"
mkdir -p "$out"
bench=$(pwd)/$build/tools/framecost/framecost
(cd "$build/run" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" --dump-instr=no \
    --compress-pos=no "$bench" run $quick >"$out/stdout.txt" 2>"$out/valgrind.txt")
"$bench" report "$out"
