#!/bin/sh
# Cross-builds Delvo for ARM with the tests and runs them under qemu-user,
# so that the handheld's processor keeps getting the game it was made for.
# Installs what is missing first; safe to run again.
#
#   sh scripts/arm_check.sh [FORM ...]
#
# FORM is armel-desktop, armel-gp2x, arm64-desktop or armhf-desktop (all
# four when none is given). armel is Debian's ARMv5TE soft-float port, the
# GP2X's ABI family; the gp2x form is also compiled for the device's own
# ARMv4T in ARM mode. arm64 and armhf are the userlands of today's Linux
# handhelds. Each builds against its sysroot (scripts/cross_setup.sh) and its
# tests run under qemu with the libraries of its tests' root. Every build is Debug
# (assertions on) and treats a warning as an error. The gp2x, arm64 and armhf
# builds also lay out their release folders and check them (release/check.sh).
# Build folders: build-arm/host (the art, sound and demo generators, which run on
# this machine) and build-arm/FORM. DELVO_JOBS limits the parallel jobs.
set -e
cd "$(dirname "$0")/.."
forms=${*:-armel-desktop armel-gp2x arm64-desktop armhf-desktop}
jobs=${DELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}

arches=""
for form in $forms; do
    case "$form" in
    armel-desktop|armel-gp2x) arches="$arches armel" ;;
    arm64-desktop) arches="$arches arm64" ;;
    armhf-desktop) arches="$arches armhf" ;;
    *) echo "unknown form: $form (armel-desktop, armel-gp2x, arm64-desktop or armhf-desktop)" >&2; exit 2 ;;
    esac
done
sh scripts/setup.sh
# shellcheck disable=SC2046
sh scripts/cross_setup.sh $(echo $arches | tr ' ' '\n' | sort -u)
sh scripts/host_tools.sh build-arm/host

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for form in $forms; do
    arch=${form%-*}
    target=${form#*-}
    flags="-Werror"
    [ "$form" = armel-gp2x ] && flags="$flags -march=armv4t -marm"
    echo "== $form: building"
    cmake -S . -B "build-arm/$form" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Debug -DDELVO_TARGET="$target" -DDELVO_TESTS=ON \
        -DCMAKE_CXX_FLAGS="$flags" \
        -DDELVO_HOST_ARTGEN="$PWD/build-arm/host/tools/artgen/delvo_artgen" \
        -DDELVO_HOST_SOUNDGEN="$PWD/build-arm/host/tools/soundgen/soundgen" \
        -DDELVO_HOST_REPLAYGEN="$PWD/build-arm/host/tools/replaygen/replaygen" >/dev/null
    cmake --build "build-arm/$form" -j"$jobs"
    echo "== $form: testing under qemu"
    (cd "build-arm/$form" && ctest --output-on-failure -j"$jobs")
    # The release folders of the handheld kinds, laid out from these builds.
    root=$(sh scripts/cross_setup.sh --print-run "$arch")
    case "$form" in
    armel-gp2x) release=gp2x zip=delvo-gp2x-layout-only.zip emulator=qemu-arm ;;
    arm64-desktop) release=handheld zip=delvo-handheld-arm64.zip emulator=qemu-aarch64 triplet=aarch64-linux-gnu ;;
    armhf-desktop) release=handheld zip=delvo-handheld-armhf.zip emulator=qemu-arm triplet=arm-linux-gnueabihf ;;
    *) continue ;;
    esac
    cmake --build "build-arm/$form" --target "release-$release"
    sh release/check.sh "build-arm/$form/dist/$zip" "$release" "$emulator -L $root"
    [ "$release" = handheld ] || continue
    # The check itself must refuse a folder carrying a library built for a
    # newer C library than firmware has: bookworm's sdl12-compat (2.34).
    echo "== $form: a library too new for the firmware fails the release check"
    doctored=build-arm/$form/doctored
    rm -rf "$doctored" && mkdir -p "$doctored"
    (cd "$doctored" && cmake -E tar xf "../dist/$zip")
    cp -L "$root/usr/lib/$triplet/libSDL-1.2.so.0" "$doctored/delvo/libs/"
    (cd "$doctored" && cmake -E tar cf "$zip" --format=zip delvo Delvo.sh)
    if sh release/check.sh "$doctored/$zip" handheld 2>"$doctored/err.txt" >/dev/null; then
        echo "release check passed a folder whose libSDL-1.2.so.0 needs a newer C library" >&2
        exit 1
    fi
    grep -q 'needs GLIBC_2.3[4-9], above the firmware' "$doctored/err.txt" || { cat "$doctored/err.txt" >&2; exit 1; }
    rm -rf "$doctored"
done
