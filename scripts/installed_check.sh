#!/bin/sh
# The package as a player gets it: a fresh Debian 12 root (debootstrap, with
# its security updates), the .deb installed into it, then an ordinary user
# plays under Xvfb with scripted keys: the title, a game quit from the pause
# screen into the rankings with initials typed, the rankings left, the game
# left. Then: the settings, rankings and replay are in that user's XDG
# folders, nothing under /usr was written, and once the package is removed
# nothing of it is left but the player's own files.
#
#   sh scripts/installed_check.sh [DEB] [OUT_DIR]
#
# DEB defaults to build-release/deb/delvo_*.deb (made by release.sh deb when
# missing); OUT_DIR (default build-release/installed-check) gets the
# screenshots and the game's log. Needs root and the network to the Debian
# mirror (DELVO_MIRROR, default http://deb.debian.org/debian).
set -e
cd "$(dirname "$0")/.."
started=$(date +%s)
[ "$(id -u)" -eq 0 ] || { echo "installed_check.sh: needs root (debootstrap, chroot)" >&2; exit 1; }
deb=$1
if [ -z "$deb" ]; then
    ls build-release/deb/delvo_*.deb >/dev/null 2>&1 || sh scripts/release.sh deb
    deb=$(ls build-release/deb/delvo_*.deb | head -1)
fi
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
out=${2:-build-release/installed-check}
mkdir -p "$out"
out=$(cd "$out" && pwd)
mirror=${DELVO_MIRROR:-http://deb.debian.org/debian}
sh scripts/setup.sh debootstrap imagemagick

root=$(mktemp -d /var/tmp/debian12-root.XXXXXX)
# Open to every user, as / is.
chmod 755 "$root"
cleanup() {
    for m in dev/pts dev proc; do umount "$root/$m" 2>/dev/null || umount -l "$root/$m" 2>/dev/null || true; done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
step() { echo "== $* ($(($(date +%s) - started)) s)"; }

step "a fresh Debian 12 root in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
    fail "debootstrap (see $out/debootstrap.log)"
cat >"$root/etc/apt/sources.list" <<EOS
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://security.debian.org/debian-security bookworm-security main
EOS
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update >"$out/apt.log" 2>&1 || fail "apt-get update"
in_root apt-get -y upgrade >>"$out/apt.log" 2>&1 || fail "apt-get upgrade"
# What the player's session brings: a display and something to press keys.
in_root apt-get -y install --no-install-recommends xvfb xdotool x11-utils x11-apps >>"$out/apt.log" 2>&1 ||
    fail "the display's packages"

step "installing $(basename "$deb")"
cp "$deb" "$root/tmp/delvo.deb"
in_root apt-get -y install --no-install-recommends /tmp/delvo.deb >>"$out/apt.log" 2>&1 || fail "installing the package"
rm "$root/tmp/delvo.deb"
in_root dpkg -L delvo >"$out/package-files.txt"
in_root useradd -m -s /bin/sh player

# The player's session, run as the player inside the root.
cat >"$root/tmp/session.sh" <<'EOS'
set -e
cd "$HOME"
Xvfb :7 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:7
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
press() { xdotool keydown "$1" sleep 0.1 keyup "$1"; sleep 0.3; }
shot() { xwd -root -silent >"/tmp/shots/$1.xwd"; }
SDL_AUDIODRIVER=dummy delvo >/tmp/shots/game.log 2>&1 &
game=$!
for _ in $(seq 100); do grep -q "starting title loop" /tmp/shots/game.log && break; sleep 0.1; done
grep -q "starting title loop" /tmp/shots/game.log || { echo "no title"; kill $game; kill $xvfb; exit 1; }
sleep 2
window=$(xdotool search --class delvo | head -1)
xdotool windowfocus "$window" 2>/dev/null || true
xdotool mousemove 512 384
shot title
# A volume step, which the game writes back into the player's settings.
press minus
press space
sleep 3
for i in 1 2 3 4 5 6; do
    xdotool keydown Down
    for k in 1 2 3; do xdotool keydown space sleep 0.06 keyup space sleep 0.4; done
    xdotool keyup Down
done
shot play
press p
sleep 0.5
press q
for _ in $(seq 100); do grep -qE '^-?[0-9]+ -?[0-9]+ 1000000$' /tmp/shots/game.log && break; sleep 0.1; done
sleep 2
xdotool type --delay 150 "Ab7"
sleep 0.5
shot name-entry
press Return
sleep 2.5
press Down
press space
sleep 1.5
shot rankings
# Escape leaves the rankings, moves the title to EXIT, then leaves; pressed
# until the game has gone, however long each screen's fade takes.
for _ in $(seq 8); do
    kill -0 $game 2>/dev/null || break
    press Escape
    sleep 1
done
status=0
kill -0 $game 2>/dev/null && { echo "the game did not leave"; kill $game; status=1; }
wait $game || status=$?
kill $xvfb
exit $status
EOS
mkdir -p "$root/tmp/shots"
chmod 777 "$root/tmp/shots"
touch "$root/tmp/before-play"
sleep 1
step "playing as the user player"
chroot "$root" env -i PATH=/usr/games:/usr/sbin:/usr/bin:/sbin:/bin HOME=/home/player USER=player \
    runuser -u player -- sh /tmp/session.sh || { cat "$root/tmp/shots/game.log"; fail "the session"; }
cp "$root/tmp/shots/game.log" "$out/game.log"
for shot in title play name-entry rankings; do
    convert "xwd:$root/tmp/shots/$shot.xwd" "$out/$shot.png"
done
echo "screenshots: $out/title.png play.png name-entry.png rankings.png"

step "the player's files"
home=$root/home/player
for file in .config/delvo/delvo.ini .local/share/delvo/delvo.scr .local/share/delvo/delvotime.scr; do
    [ -s "$home/$file" ] || fail "no ~/$file"
    echo "~/$file: $(stat -c '%s bytes, %A' "$home/$file")"
done
for folder in .config/delvo .local/share/delvo .local/share/delvo/player; do
    [ "$(stat -c %a "$home/$folder")" = 700 ] || fail "~/$folder is not the player's alone"
done
grep -qx "Ab7" "$home/.local/share/delvo/delvo.scr" || fail "Ab7 is not in the score table"
! grep -q "ERROR" "$out/game.log" || fail "the game said: $(grep ERROR "$out/game.log")"
# The player's settings are the shipped ones with the volume changed, no more.
changed=$(diff "$root/usr/share/games/delvo/data/delvo.ini" "$home/.config/delvo/delvo.ini" | grep '^[<>]' || true)
[ "$(echo "$changed" | grep -c GENERAL_VOLUME)" = 2 ] && [ "$(echo "$changed" | wc -l)" = 2 ] ||
    fail "the settings changed otherwise: $changed"
echo "settings: $(echo "$changed" | tr '\n' ' ')"
ls "$home"/.local/share/delvo/delvo-*.replay >/dev/null 2>&1 || fail "no replay of the new row"
echo "replays: $(cd "$home/.local/share/delvo" && ls ./*.replay | tr '\n' ' ')"
written=$(find "$root/usr" -newer "$root/tmp/before-play" -o -cnewer "$root/tmp/before-play")
[ -z "$written" ] || fail "written under /usr: $written"
echo "nothing under /usr written"
stray=$(find "$root" -xdev -newer "$root/tmp/before-play" -path '*delvo*' -not -path "$home/*" -not -path "$root/tmp/*")
[ -z "$stray" ] || fail "written outside the player's folders: $stray"

step "removing the package"
in_root apt-get -y purge delvo >>"$out/apt.log" 2>&1 || fail "purge"
left=$(find "$root" -xdev -path '*delvo*' -not -path "$home/*" -not -path "$root/tmp/*" -not -path "$root/var/lib/dpkg/*" -not -path "$root/var/cache/*" -not -path "$root/var/log/*")
[ -z "$left" ] || fail "left by the package: $left"
[ -s "$home/.local/share/delvo/delvo.scr" ] || fail "the player's rankings went with the package"
echo "nothing of the package left; the player's files stay"
step "passed"
