#!/bin/sh
# Builds the art, sound and demo generators for this machine, which a cross
# build cannot run from its own output: BUILD_DIR/tools/artgen/delvo_artgen,
# BUILD_DIR/tools/soundgen/soundgen and BUILD_DIR/tools/replaygen/replaygen,
# to pass as DELVO_HOST_ARTGEN, DELVO_HOST_SOUNDGEN and DELVO_HOST_REPLAYGEN.
# Safe to run again.
#
#   sh scripts/host_tools.sh [BUILD_DIR]     (default build-arm/host)
set -e
cd "$(dirname "$0")/.."
dir=${1:-build-arm/host}
# -O2, as the play build: GCC 12's -O3 warns falsely about the name entry's texts.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build "$dir" -j"${DELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target delvo_artgen soundgen replaygen
