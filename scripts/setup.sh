#!/bin/sh
# Installs what the build needs on a Debian machine, only what is missing.
# Sourced by play.sh and test.sh; safe to run again.
set -e
need=""
for pkg in cmake g++ make pkg-config libsdl1.2-compat-dev libmikmod-dev googletest libgtest-dev "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        need="$need $pkg"
    fi
done
if [ -n "$need" ]; then
    echo "installing:$need"
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $need
fi
