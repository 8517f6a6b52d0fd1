#!/bin/sh
# Installs what a cross build for ARM needs on a Debian 12 machine, only what
# is missing: the cross compiler, the game's libraries for that processor and
# qemu-user to run the result. Safe to run again.
#
#   sh scripts/cross_setup.sh armel|arm64 ...
#
# armel is the GP2X's ABI family (ARMv5TE, soft float); arm64 is the processor
# of today's Linux handhelds.
set -e
if [ $# -lt 1 ]; then
    echo "usage: $0 armel|arm64 ..." >&2
    exit 2
fi
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
apt_install() {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -o DPkg::Lock::Timeout=900 \
        --no-install-recommends "$@"
}
installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

need=""
for arch in "$@"; do
    case "$arch" in
    armel|arm64) ;;
    *) echo "unknown architecture: $arch" >&2; exit 2 ;;
    esac
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        $sudo dpkg --add-architecture "$arch"
    fi
    for pkg in crossbuild-essential-$arch libsdl1.2-compat-dev:$arch libmikmod-dev:$arch \
               libgtest-dev:$arch libstdc++6:$arch; do
        installed "$pkg" || need="$need $pkg"
    done
done
installed qemu-user || need="$need qemu-user"
# The host's generators and the release zip.
for pkg in cmake g++ make pkg-config zip; do
    installed "$pkg" || need="$need $pkg"
done
[ -n "$need" ] || exit 0

echo "installing:$need"
$sudo apt-get update -o DPkg::Lock::Timeout=900
# Multi-arch needs one version of a shared package on every architecture, but
# the security suite carries newer amd64 builds of some than of the ARM ports,
# so a plain install ends in "held broken packages". The release's own
# versions fit together. The kernel headers may even have to step back, on
# every architecture that has them, to the release's version, which is read
# here, never fixed.
version=$(apt-cache madison linux-libc-dev | awk -F'|' '$3 ~ / bookworm\/main / { gsub(/ /, "", $2); print $2; exit }')
extra=""
if [ -n "$version" ]; then
    for arch in $(dpkg --print-architecture) $(dpkg --print-foreign-architectures); do
        case " $* " in
        *" $arch "*) ;;
        *) installed "linux-libc-dev:$arch" || continue ;;
        esac
        extra="$extra linux-libc-dev:$arch=$version"
    done
fi
apt_install -t bookworm --allow-downgrades $extra $need
