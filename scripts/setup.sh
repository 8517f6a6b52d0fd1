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
    echo "installing:$need"
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $need
fi
