#!/bin/sh
# Builds libmikmod for the web build from Debian's own source package, with
# its SDL driver alone and no threads, into <build folder>/mikmod (include/
# and lib/). Nothing is fetched from anywhere but the machine's own Debian
# mirror, and the machine's package lists are left as they were: the source
# entry lives in a private list inside the build folder. Safe to run again.
set -e
build=$(cd "${1:?usage: web_mikmod.sh BUILD_FOLDER}" && pwd)
out="$build/mikmod"
[ -f "$out/lib/libmikmod.a" ] && [ -f "$out/include/mikmod.h" ] && exit 0

work="$build/mikmod-src"
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial"

# The same mirror and suite the machine already installs from.
. /etc/os-release
suite=${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}
mirror=""
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    mirror=$(awk -v suite="$suite" '
        /^[Tt]ypes:/ { deb = ($0 ~ /[ \t]deb([ \t]|$)/) }
        /^URIs:/ { uri = $2 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) hit = 1 }
        /^[ \t]*$/ { if (deb && hit && uri != "") { print uri; exit } deb = hit = 0; uri = "" }
        END { if (deb && hit && uri != "") print uri }' "$f" | head -n 1)
    [ -n "$mirror" ] && break
done
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
    mirror=$(awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2; exit }' /etc/apt/sources.list)
fi
[ -n "$mirror" ] || { echo "no Debian mirror for $suite in the apt sources" >&2; exit 1; }
echo "deb-src $mirror $suite main" > "$work/sources.list"

apt_private() {
    apt-get -q -o Dir::Etc::sourcelist="$work/sources.list" -o Dir::Etc::sourceparts=- \
        -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" \
        -o APT::Get::List-Cleanup=0 "$@"
}
apt_private update >/dev/null
(cd "$work" && apt_private source --download-only libmikmod >/dev/null)
(cd "$work" && dpkg-source -x libmikmod_*.dsc src >/dev/null)

# Only the SDL driver: the page plays through the browser's audio. The
# emulated SDL is part of the compiler, so the driver finds its headers there.
sdl_include="$(em-config CACHE)/sysroot/include/SDL"
emcmake cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DENABLE_SDL=1 -DSDL_INCLUDE_DIR="$sdl_include" -DSDL_LIBRARY=SDL \
    -DENABLE_THREADS=0 -DENABLE_DL=0 -DENABLE_ALSA=0 -DENABLE_OSS=0 -DENABLE_PULSE=0 \
    -DENABLE_ESD=0 -DENABLE_NAS=0 -DENABLE_AF=0 -DENABLE_SNDIO=0 -DENABLE_SUNAUDIO=0 \
    -DENABLE_AIX=0 -DENABLE_HPUX=0 -DENABLE_OPENAL=0 -DENABLE_STDOUT=0 -DENABLE_PIPE=0 \
    -DENABLE_AIFF=0 -DENABLE_WAV=0 -DENABLE_RAW=0 -DENABLE_SIMD=0 -DENABLE_STATIC=1 >/dev/null
cmake --build "$work/build" --target mikmod-static -j6 >/dev/null

mkdir -p "$out/include" "$out/lib"
cp "$work/build/libmikmod.a" "$out/lib/"
if [ -f "$work/build/mikmod.h" ]; then cp "$work/build/mikmod.h" "$out/include/"
else cp "$work/src/include/mikmod.h" "$out/include/"; fi
rm -rf "$work"
echo "libmikmod for the web: $out"
