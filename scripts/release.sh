#!/bin/sh
# Builds a release folder and its zip, as they go onto the device, then
# checks them (release/check.sh). Installs what is missing first.
#
#   sh scripts/release.sh gp2x       build-release/gp2x/dist/delvo/ and delvo-gp2x.zip
#   sh scripts/release.sh handheld   build-release/handheld/dist/delvo/ and delvo-handheld.zip
#
# handheld: the desktop form for ARM64 Linux handhelds, with its launcher.
# gp2x: with GP2X_TOOLCHAIN_PREFIX and GP2X_LIBS_PREFIX in the environment,
# the game is built by that GP2X toolchain (see HACKING.md). Without them,
# Debian's armel compiler stands in: the folder's layout and files are the
# real ones, but its delvo.gpe is a newer-ABI program that the GP2X's own
# Linux 2.4 cannot start.
set -e
cd "$(dirname "$0")/.."
form=$1
jobs=${DELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}
case "$form" in
gp2x)
    if [ -n "$GP2X_TOOLCHAIN_PREFIX" ]; then
        toolchain="cmake/toolchain-gp2x.cmake"
        arches=""
        emulator=""
        set -- -DGP2X_TOOLCHAIN_PREFIX="$GP2X_TOOLCHAIN_PREFIX" -DGP2X_LIBS_PREFIX="$GP2X_LIBS_PREFIX"
    else
        toolchain="cmake/toolchain-armel.cmake"
        arches=armel
        emulator=qemu-arm
        set --
    fi
    target=gp2x
    zip=delvo-gp2x.zip
    ;;
handheld)
    toolchain="cmake/toolchain-arm64.cmake"
    arches=arm64
    emulator=qemu-aarch64
    target=desktop
    zip=delvo-handheld.zip
    set --
    ;;
*)
    echo "usage: $0 gp2x|handheld" >&2
    exit 2
    ;;
esac

sh scripts/setup.sh
[ -z "$arches" ] || sh scripts/cross_setup.sh $arches
sh scripts/host_tools.sh build-release/host
build=build-release/$form
# -O2, as the play build: -O3 gains nothing a player would see, and GCC 12
# then warns falsely about a truncated text in the name entry.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DDELVO_TARGET="$target" -DDELVO_TESTS=OFF "$@" \
    -DDELVO_HOST_ARTGEN="$PWD/build-release/host/tools/artgen/delvo_artgen" \
    -DDELVO_HOST_SOUNDGEN="$PWD/build-release/host/tools/soundgen/soundgen" \
    -DDELVO_HOST_REPLAYGEN="$PWD/build-release/host/tools/replaygen/replaygen" >/dev/null
cmake --build "$build" -j"$jobs" --target "release-$form"
sh release/check.sh "$build/dist/$zip" "$form" $emulator
echo "$build/dist/delvo/ and $build/dist/$zip are ready"
if [ "$form" = gp2x ] && [ -z "$GP2X_TOOLCHAIN_PREFIX" ]; then
    echo "note: delvo.gpe was built by Debian's armel compiler to check the folder;" \
         "the GP2X itself needs a build by its own toolchain (HACKING.md)"
fi
