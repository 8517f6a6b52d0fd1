#!/bin/sh
# cmake --install into a scratch DESTDIR: every file in its place, and the
# menu entry and the metadata as their validators want them (when installed).
#
#   sh tests/install_check.sh BUILD_DIR
set -e
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
failed=0
for file in games/delvo share/games/delvo/data/delvo.ini share/games/delvo/data/demo.replay \
    share/games/delvo/data/bmp/blockbg.txt share/games/delvo/data/mod/mod.txt share/games/delvo/data/wav/wav.txt \
    share/games/delvo/player/player.txt share/applications/org.delvo.Delvo.desktop \
    share/metainfo/org.delvo.Delvo.metainfo.xml share/man/man6/delvo.6 \
    share/icons/hicolor/16x16/apps/delvo.png share/icons/hicolor/32x32/apps/delvo.png \
    share/icons/hicolor/48x48/apps/delvo.png share/icons/hicolor/64x64/apps/delvo.png \
    share/icons/hicolor/128x128/apps/delvo.png share/icons/hicolor/256x256/apps/delvo.png; do
    if [ ! -s "$dest/usr/$file" ]; then
        echo "missing: /usr/$file"
        failed=1
    fi
done
# A player's saves never ship.
saves=$(find "$dest" -name '*.scr' -o -name 'delvo-*.replay' -o -name 'delvotime-*.replay' -o -name '*.new')
if [ -n "$saves" ]; then
    echo "saves in the install: $saves"
    failed=1
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$dest/usr/share/applications/org.delvo.Delvo.desktop" || failed=1
    echo "desktop-file-validate: done"
else
    echo "desktop-file-validate: not installed, skipped"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$dest/usr/share/metainfo/org.delvo.Delvo.metainfo.xml" || failed=1
else
    echo "appstreamcli: not installed, skipped"
fi
if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$dest/usr/share/man/man6/delvo.6" 2>&1 >/dev/null) || true
    if [ -n "$warnings" ]; then
        echo "$warnings"
        failed=1
    fi
fi
exit $failed
