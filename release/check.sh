#!/bin/sh
# Checks a release zip as a player would find it: unpacks it, looks for the
# files each form must hold (and for no ranking file), that the handheld's
# game and the libraries it carries ask for no C library newer than 2.30 and
# no C++ library at all (a handheld's firmware has no more), then, given an
# emulator, starts the game from the unpacked folder under SDL's dummy
# drivers and watches it come up with every file found.
#
#   sh release/check.sh ZIP gp2x|handheld [EMULATOR]
# EMULATOR is a command, with its arguments (qemu-aarch64 -L ROOT).
set -e
if [ $# -lt 2 ]; then
    echo "usage: $0 ZIP gp2x|handheld [EMULATOR]" >&2
    exit 2
fi
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
form=$2
emulator=$3
case "$form" in
gp2x) binary=delvo.gpe; extra="readme.txt" ;;
handheld) binary=delvo; extra="readme.txt port.json gameinfo.xml cover.bmp ../Delvo.sh" ;;
*) echo "unknown form: $form" >&2; exit 2 ;;
esac

work=$(mktemp -d /tmp/delvo-release-XXXXXX)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
cd "$work/delvo"
fail() {
    echo "release check ($form): $*" >&2
    exit 1
}

for f in "$binary" $extra data/delvo.ini data/bmp/blockbg.txt data/bmp/charabg.txt \
         data/bmp/otherbg.txt data/bmp/pause.bmp data/bmp/engrave8.bmp data/mod/mod.txt \
         data/wav/wav.txt data/demo.replay player/player.txt; do
    [ -s "$f" ] || fail "$f is missing"
done
# Every picture, module and effect the lists name is there.
listed() {  # LIST FOLDER: the files of a list's entries that are missing
    for f in $(awk '$1 !~ /^#/ && NF >= 2 { print $2 }' "$1"); do
        [ -s "$2/$f" ] || echo "$2/$f"
    done
}
missing=$(listed data/mod/mod.txt data/mod; listed data/wav/wav.txt data/wav; listed player/player.txt player
          for list in blockbg charabg otherbg; do listed data/bmp/$list.txt data/bmp; done)
[ -z "$missing" ] || fail "listed but missing: $missing"
found=$(find . -name '*.scr' -o -name '*.new')
[ -z "$found" ] || fail "holds a player's files: $found"
if [ "$form" = gp2x ]; then
    case "$zip" in
    *-layout-only.zip)
        head -n 1 readme.txt | grep -q '^LAYOUT STAND-IN: THE GP2X CANNOT RUN THIS delvo.gpe$' ||
            fail "the readme does not say first that delvo.gpe is a stand-in" ;;
    esac
fi
if [ "$form" = handheld ]; then
    [ -x ../Delvo.sh ] && [ -x delvo ] || fail "the launcher or the game is not executable"
    grep -q '^export SDL12COMPAT_USE_GAME_CONTROLLERS=1$' ../Delvo.sh || fail "the launcher does not ask for the pad"
    [ -d libs ] || fail "libs/ is missing"
    # The newest symbol versions each file asks for, checked against the firmware's.
    for f in delvo $(find libs -type f); do
        versions=$(objdump -T "$f" | grep -o 'GLIBC[A-Z]*_[0-9.]*' | sort -u -V)
        newest=$(echo "$versions" | grep '^GLIBC_' | tail -n 1)
        echo "release check ($form): $f asks for $newest$(echo "$versions" | grep -q '^GLIBCXX_' && echo ' and GLIBCXX')"
        if echo "$versions" | grep -q '^GLIBCXX_'; then
            fail "$f needs the C++ library: $(echo "$versions" | grep '^GLIBCXX_' | tail -n 1)"
        fi
        [ "$(printf '%s\nGLIBC_2.30\n' "$newest" | sort -V | tail -n 1)" = GLIBC_2.30 ] ||
            fail "$f needs $newest, above the firmware's GLIBC_2.30"
    done
    grep -q '^WINDOW_FULLSCREEN YES$' data/delvo.ini || fail "delvo.ini does not start in full screen"
    grep -q '^WINDOW_SCALE 0$' data/delvo.ini || fail "delvo.ini does not take the largest scale"
fi
echo "release check ($form): $(find . -type f | wc -l) files, layout as expected"

[ -n "$emulator" ] || exit 0
# Started as the launcher starts it; the title screen is up once both ranking
# files have been made. The desktop form takes SIGTERM as a quit request and
# must then shut down cleanly; the handheld's form ignores it by design.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL12COMPAT_USE_GAME_CONTROLLERS=1
# shellcheck disable=SC2086
LD_LIBRARY_PATH=$PWD/libs $emulator "./$binary" >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
tries=0
until [ -s data/delvo.scr ] && [ -s data/delvotime.scr ]; do
    tries=$((tries + 1))
    if [ $tries -gt 60 ] || ! kill -0 $pid 2>/dev/null; then
        kill -9 $pid 2>/dev/null || true
        cat "$work/stderr.txt" >&2
        fail "the game did not reach the title screen"
    fi
    sleep 0.5
done
sleep 1
kill -0 $pid 2>/dev/null || fail "the game ended on its own"
if [ "$form" = handheld ]; then
    kill -TERM $pid
    tries=0
    while kill -0 $pid 2>/dev/null; do
        tries=$((tries + 1))
        if [ $tries -gt 60 ]; then
            kill -9 $pid
            fail "the game did not shut down after a quit request"
        fi
        sleep 0.5
    done
    status=0
    wait $pid || status=$?
    [ $status -eq 0 ] || fail "the game ended with status $status after a quit request"
else
    kill -9 $pid
    wait $pid 2>/dev/null || true
fi
if grep -i 'error\|cant' "$work/stderr.txt" >&2; then
    fail "the game could not find its files"
fi
echo "release check ($form): the game came up from the folder with every file found"
