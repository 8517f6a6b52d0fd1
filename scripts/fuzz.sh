#!/bin/sh
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each one for SECONDS
# (default 60), FUZZ_JOBS of them side by side (default 1). Each starts from
# its committed seeds (fuzz/corpus/<target>/) and its dictionary
# (fuzz/dict/<target>.dict); what it learns is kept in
# build-fuzz/corpus/<target>/. A crash, a leak, undefined behaviour or a
# broken promise fails the run; its input is saved in
# build-fuzz/crashes/<target>/ and printed in base64.
#
#   sh scripts/fuzz.sh [SECONDS] [TARGET...]
set -e
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets="$*"
[ -n "$targets" ] || targets="settings ranking bitmap_list music_list effect_list font_layout wav_header bmp_header replay statistics"
jobs="${FUZZ_JOBS:-1}"

sh scripts/setup.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDELVO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzzers

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=build-fuzz/logs
mkdir -p "$logs"

run_one() {
    name=$1
    work=build-fuzz/corpus/$name
    crashes=build-fuzz/crashes/$name
    mkdir -p "$work" "$crashes"
    # Output of the game's own code is closed off (-close_fd_mask); the
    # fuzzer's and the sanitizers' reports still reach the log.
    if build-fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -close_fd_mask=3 -print_final_stats=1 -dict=fuzz/dict/"$name".dict \
        -artifact_prefix="$crashes"/ "$work" fuzz/corpus/"$name" >"$logs/$name.log" 2>&1; then
        echo 0 >"$logs/$name.rc"
    else
        echo 1 >"$logs/$name.rc"
    fi
}

running=0
for name in $targets; do
    rm -f "$logs/$name.rc"
    run_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

passed=0
failed=0
for name in $targets; do
    log=$logs/$name.log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    # Edges reached of those instrumented (our code; SDL and libmikmod are not).
    edges=$(sed -n 's/.*(\([0-9]*\) inline 8-bit counters).*/\1/p' "$log" | head -n 1)
    cov=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed -n "s/.* cov: \([0-9]*\) ft: \([0-9]*\).*/\1 of ${edges:-?} edges, \2 features/p")
    if [ "$(cat "$logs/$name.rc" 2>/dev/null)" = 0 ]; then
        passed=$((passed + 1))
        echo "fuzz_$name: ok, ${runs:-0} runs in ${seconds} s, ${cov:-no coverage figure}"
    else
        failed=$((failed + 1))
        echo "fuzz_$name: FAILED after ${runs:-?} runs; log $log"
        grep -E 'ERROR|BROKEN|SUMMARY|runtime error' "$log" | head -n 5
        for input in build-fuzz/crashes/"$name"/*; do
            [ -f "$input" ] || continue
            echo "  input saved in $input:"
            base64 "$input" | head -n 20 | sed 's/^/    /'
        done
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
