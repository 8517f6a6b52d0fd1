#!/bin/sh
# Builds release folders and their zips, as they go onto the device, then
# checks them (release/check.sh). Installs what is missing first.
#
#   sh scripts/release.sh gp2x       build-release/gp2x/dist/delvo/ and its zip
#   sh scripts/release.sh handheld   build-release/handheld-arm64/dist/ and
#                                    build-release/handheld-armhf/dist/: Delvo.sh,
#                                    delvo/ and delvo-handheld-ARCH.zip
#   sh scripts/release.sh deb        build-release/deb/delvo_VERSION_ARCH.deb, the
#                                    Debian package (dpkg-buildpackage, then lintian)
#
# handheld: the desktop form for the 64- and 32-bit (armhf) userlands of
# today's Linux handhelds, built against Debian 11's libraries (the sysroot
# of scripts/cross_setup.sh), with its launcher.
# gp2x: with GP2X_TOOLCHAIN_PREFIX and GP2X_LIBS_PREFIX in the environment,
# the game is built by that GP2X toolchain (see HACKING.md), zipped as
# delvo-gp2x.zip. Without them, Debian's armel compiler stands in: the
# folder's layout and files are the real ones, but its delvo.gpe is a
# newer-ABI program that the GP2X's own Linux 2.4 cannot start, so the zip is
# delvo-gp2x-layout-only.zip and its readme says so first.
set -e
cd "$(dirname "$0")/.."
form=$1
jobs=${DELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}
case "$form" in
deb)
    # Built from a copy of the tree, so that the package's build and its
    # results (written beside the tree) stay inside build-release/deb.
    sh scripts/setup.sh build-essential dpkg-dev debhelper lintian googletest libgtest-dev \
        desktop-file-utils appstream fakeroot
    rm -rf build-release/deb
    mkdir -p build-release/deb/delvo
    tar -cf - --exclude='./build*' --exclude=./.git --exclude='./obj-*' --exclude='./NOTE-*.md' . |
        tar -xf - -C build-release/deb/delvo
    (cd build-release/deb/delvo && dpkg-buildpackage -us -uc -b -j"$jobs")
    deb=$(ls build-release/deb/delvo_*.deb)
    # Errors fail the release; warnings are printed for the note.
    lintian --fail-on error "$deb"
    echo "$deb is ready"
    exit 0
    ;;
gp2x)
    if [ -n "$GP2X_TOOLCHAIN_PREFIX" ]; then
        builds="gp2x:gp2x"
    else
        builds="gp2x:armel"
    fi
    ;;
handheld) builds="handheld-arm64:arm64 handheld-armhf:armhf" ;;
*)
    echo "usage: $0 gp2x|handheld|deb" >&2
    exit 2
    ;;
esac

sh scripts/setup.sh
for build in $builds; do
    arch=${build#*:}
    [ "$arch" = gp2x ] || sh scripts/cross_setup.sh "$arch"
done
sh scripts/host_tools.sh build-release/host
for build in $builds; do
    name=${build%:*}
    arch=${build#*:}
    dir=build-release/$name
    set --
    case "$arch" in
    gp2x) set -- -DGP2X_TOOLCHAIN_PREFIX="$GP2X_TOOLCHAIN_PREFIX" -DGP2X_LIBS_PREFIX="$GP2X_LIBS_PREFIX"
          emulator="" zip=delvo-gp2x.zip ;;
    armel) emulator="qemu-arm -L $(sh scripts/cross_setup.sh --print-run armel)" zip=delvo-gp2x-layout-only.zip ;;
    arm64) emulator="qemu-aarch64 -L $(sh scripts/cross_setup.sh --print-run arm64)" zip=delvo-handheld-arm64.zip ;;
    armhf) emulator="qemu-arm -L $(sh scripts/cross_setup.sh --print-run armhf)" zip=delvo-handheld-armhf.zip ;;
    esac
    target=desktop
    [ "$form" = handheld ] || target=gp2x
    # -O2, as the play build: -O3 gains nothing a player would see, and GCC 12
    # then warns falsely about a truncated text in the name entry.
    cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$arch.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DDELVO_TARGET="$target" -DDELVO_TESTS=OFF "$@" \
        -DDELVO_HOST_ARTGEN="$PWD/build-release/host/tools/artgen/delvo_artgen" \
        -DDELVO_HOST_SOUNDGEN="$PWD/build-release/host/tools/soundgen/soundgen" \
        -DDELVO_HOST_REPLAYGEN="$PWD/build-release/host/tools/replaygen/replaygen" >/dev/null
    cmake --build "$dir" -j"$jobs" --target "release-$form"
    sh release/check.sh "$dir/dist/$zip" "$form" "$emulator"
    echo "$dir/dist/ and $dir/dist/$zip are ready"
    if [ "$arch" = armel ]; then
        echo "note: delvo.gpe was built by Debian's armel compiler to check the folder;" \
             "the GP2X itself needs a build by its own toolchain (HACKING.md)"
    fi
done
