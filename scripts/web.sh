#!/bin/sh
# Builds the web version of Delvo into build-web/page and serves it on
# 127.0.0.1 for a browser (DELVO_WEB_PORT, 8150 by default), gzipped. With
# --build it only builds; with --zip it builds build-web/delvo-web.zip, the
# page as a static game host takes it (index.html at its root). Installs what
# is missing first; safe to run again.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
build=build-web
jobs=${DELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}
sh scripts/setup.sh emscripten dpkg-dev
# Emscripten's tools load Debian's node modules (acorn); a node that is not
# Debian's own does not look there by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The art, sound and demo generators run here, on the build machine.
cmake -S . -B "$build/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/host" -j"$jobs" --target delvo_artgen soundgen replaygen
sh scripts/web_mikmod.sh "$build"
emcmake cmake -S . -B "$build" -DDELVO_TARGET=web -DCMAKE_BUILD_TYPE=Release \
    -DDELVO_HOST_ARTGEN="$root/$build/host/tools/artgen/delvo_artgen" \
    -DDELVO_HOST_SOUNDGEN="$root/$build/host/tools/soundgen/soundgen" \
    -DDELVO_HOST_REPLAYGEN="$root/$build/host/tools/replaygen/replaygen" >/dev/null
cmake --build "$build" -j"$jobs"
[ "$1" = "--build" ] && exit 0
if [ "$1" = "--zip" ]; then
    python3 - "$build/page" "$build/delvo-web.zip" <<'END'
import os, sys, zipfile
page, out = sys.argv[1:3]
with zipfile.ZipFile(out + '.new', 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in sorted(os.listdir(page)):
        z.write(os.path.join(page, name), name)
os.replace(out + '.new', out)
END
    echo "$build/delvo-web.zip"
    exit 0
fi

exec python3 web/serve.py "$build/page" "${DELVO_WEB_PORT:-8150}"
