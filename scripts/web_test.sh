#!/bin/sh
# The web build played in headless Chromium: builds the page and its zip
# (scripts/web.sh --zip) and a desktop build to compare its title with, then
# plays the page unpacked from the zip, from a local server on 127.0.0.1.
# Screenshots and a summary with the sizes and the frame rate go to
# build-web/browser-test/. Safe to run again.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh emscripten dpkg-dev chromium nodejs
sh scripts/web.sh --zip
cmake --build build-web/host -j"${DELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target delvo
node tests/web/browser_test.js build-web/page build-web/run build-web/host/run/delvo build-web/browser-test \
    build-web/delvo-web.zip
