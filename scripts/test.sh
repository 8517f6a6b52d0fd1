#!/bin/sh
# Checks the source (its formatting and the folders' include graph), builds
# every test with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as
# errors, and runs them all headless. Safe to run again.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh googletest libgtest-dev clang-format python3 desktop-file-utils appstream
sh scripts/check_source.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DDELVO_TESTS=ON -DDELVO_SANITIZE=ON -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build build-test -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-test
ctest --output-on-failure -j"$(nproc)"
