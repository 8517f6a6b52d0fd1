#!/bin/sh
# Installs what a cross build for ARM needs on a Debian 12 machine, only what
# is missing, and makes the build's own root of ARM libraries (the sysroot)
# once per architecture. Safe to run again.
#
#   sh scripts/cross_setup.sh armel|armhf|arm64 ...
#   sh scripts/cross_setup.sh --print ARCH       the sysroot's path, made if missing
#   sh scripts/cross_setup.sh --print-run ARCH   the tests' root (see below)
#
# armel is the GP2X's ABI family (ARMv5TE, soft float); armhf and arm64 are
# the 32- and 64-bit userlands of today's Linux handhelds.
#
# The game links against Debian 11's libraries, not the build machine's: a
# handheld's firmware has an older C library than Debian 12's, and the host's
# multi-arch packages must match its own, security-updated C library exactly,
# which the ARM ports often cannot. So Debian 12's cross compilers (they carry
# their own C library and do not touch the host's) build against a minimal
# bullseye (glibc 2.31) root of just the -dev packages the game links, unpacked from
# Debian's packages by mmdebstrap; nothing in it is ever run but under qemu.
# Each root is kept in ${XDG_CACHE_HOME:-$HOME/.cache}/delvo/ under a name
# made from what goes into it, so a changed package list makes a new one;
# .../delvo/sysroot/ARCH and .../ARCH-run always point at the current ones.
set -e
print=""
case "$1" in
--print) print=ARCH; shift ;;
--print-run) print=ARCH-run; shift ;;
esac
if [ $# -lt 1 ]; then
    echo "usage: $0 [--print] armel|armhf|arm64 ..." >&2
    exit 2
fi
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
triplet() {
    case "$1" in
    armel) echo arm-linux-gnueabi ;;
    armhf) echo arm-linux-gnueabihf ;;
    arm64) echo aarch64-linux-gnu ;;
    *) echo "unknown architecture: $1" >&2; return 2 ;;
    esac
}

need=""
for arch in "$@"; do
    t=$(triplet "$arch") || exit 2
    for pkg in g++-$t; do
        installed "$pkg" || need="$need $pkg"
    done
done
# qemu runs the tests; mmdebstrap makes the sysroot; the host's generators and
# the release zip need the rest.
for pkg in qemu-user mmdebstrap debian-archive-keyring cmake g++ make pkg-config zip; do
    installed "$pkg" || need="$need $pkg"
done
if [ -n "$need" ]; then
    echo "installing:$need" >&2
    $sudo apt-get update -o DPkg::Lock::Timeout=900 >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -o DPkg::Lock::Timeout=900 \
        --no-install-recommends $need >&2
fi

# Makes root NAME from SUITE's PACKAGES for ARCH in the cache, unless it is
# there already; .../delvo/sysroot/NAME then points at it.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/delvo
mirror=http://deb.debian.org/debian
make_root() {  # NAME ARCH SUITE PACKAGES
    key=$(echo "3 $2 $3 $mirror $4" | sha256sum | cut -c1-12)
    root=$cache/sysroot-$1-$key
    if [ ! -f "$root/.complete" ]; then
        echo "making the $1 root $root" >&2
        mkdir -p "$cache"
        rm -rf "$root.part"
        mmdebstrap --quiet --variant=extract --architectures="$2" \
            --include="$(echo $4 | tr ' ' ',')" "$3" "$root.part" "$mirror" >&2
        # The packages' absolute links (libz.so -> /lib/...) would lead into
        # the build machine; they are made to point inside the root.
        find "$root.part" -type l -lname '/*' | while read -r link; do
            target=$(readlink "$link")
            [ -e "$root.part$target" ] && ln -sfnr "$root.part$target" "$link"
        done
        touch "$root.part/.complete"
        rm -rf "$root"
        mv "$root.part" "$root"
    fi
    mkdir -p "$cache/sysroot"
    ln -sfn "../sysroot-$1-$key" "$cache/sysroot/$1"
}

# The build's sysroot: what the game links. sdl2 is there for an
# sdl12-compat built against it. Debian's mirrors dropped armel from
# bullseye when it went to long-term support, so armel, whose builds stand
# in for the GP2X and never run on handheld firmware, takes bookworm's.
#
# The tests' root (ARCH-run): the libraries the tests and the release check
# run with under qemu. The tests expect sdl12-compat, which bullseye lacks,
# so it is bookworm's, as a newer handheld firmware would be; a program
# built against the older C library runs on the newer one. libudev is there
# because SDL2 otherwise tries to load it again at every event poll, which
# the ARM frame-cost measurements would count.
build_packages="libc6-dev libsdl1.2-dev libsdl2-dev libmikmod-dev libgtest-dev libgmock-dev"
run_packages="libc6 libsdl1.2-compat-shim libsdl2-2.0-0 libmikmod3 libudev1"
for arch in "$@"; do
    if [ "$arch" = armel ]; then
        make_root armel armel bookworm "$(echo "$build_packages" | sed 's/libsdl1.2-dev/libsdl1.2-compat-dev/') libsdl1.2-compat-shim libudev1"
        ln -sfn "$(readlink "$cache/sysroot/armel")" "$cache/sysroot/armel-run"
    else
        make_root "$arch" "$arch" bullseye "$build_packages"
        make_root "$arch-run" "$arch" bookworm "$run_packages"
    fi
    case "$print" in
    ARCH) readlink -f "$cache/sysroot/$arch" ;;
    ARCH-run) readlink -f "$cache/sysroot/$arch-run" ;;
    esac
done
