#!/bin/sh
# The source's own checks, run by test.sh before it builds: every C++ file as
# .clang-format says, and the folders of src/ including one another one way
# only, with no SDL in the play field or the game's rules.
set -e
cd "$(dirname "$0")/.."
status=0
files=$(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null || find src tests tools fuzz -name '*.cpp' -o -name '*.h' -o -name '*.c')
if ! clang-format --dry-run --Werror $files; then
    echo "formatting differs from .clang-format: run clang-format -i on the files above"
    status=1
fi
python3 scripts/check_layers.py || status=1
exit $status
