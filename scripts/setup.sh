#!/bin/sh
# Installs what building and playing need on a Debian machine, only what is
# missing, and any further packages named on the command line (test.sh names
# the test libraries). Run by play.sh and test.sh; safe to run again.
set -e
need=""
for pkg in cmake g++ make pkg-config libsdl1.2-compat-dev libmikmod-dev "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        need="$need $pkg"
    fi
done
if [ -n "$need" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        sudo=""
    elif command -v sudo >/dev/null 2>&1; then
        sudo="sudo"
    else
        # Neither root nor sudo: say what is missing and how to get it.
        echo "missing Debian packages:$need" >&2
        echo "install them as root, then run this again: apt-get install$need" >&2
        exit 1
    fi
    echo "installing:$need"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $need
fi
