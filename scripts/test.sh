#!/bin/sh
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them all headless. Safe to run again.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh googletest libgtest-dev
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DDELVO_TESTS=ON -DDELVO_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-test
ctest --output-on-failure -j"$(nproc)"
