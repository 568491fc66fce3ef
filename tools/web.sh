#!/usr/bin/env bash
# The program for a web browser, built in a clean Debian 13 chroot from the last commit into
# dist/web/: the page, the program's .js and .wasm, its icon, the notices of what is linked into
# it and the sources to relink it with. Qt for WebAssembly is built there once per machine, from
# Debian 13's own qt6-base source with Debian 13's emscripten, and cached under
# ${XDG_CACHE_HOME:-~/.cache}/velquira/ by a key of Qt's version, emscripten's and the options.
#   tools/web.sh            builds dist/web/
#   tools/web.sh --test     builds it, then runs its tests in Debian's Chromium, headless
#   tools/web.sh --bench    builds it and a bare Qt window the same way, then measures both
#   tools/web.sh --serve [PORT]   serves dist/web/ on 127.0.0.1 (port 8034 unless named)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
    echo "usage: $0 [--test | --bench | --serve [PORT]]" >&2
    exit 2
}
mode=build port=8034
case "$#:${1-}" in
0:) ;;
1:--test) mode="test" ;;
1:--bench) mode="bench" ;;
1:--serve) mode="serve" ;;
2:--serve)
    mode="serve" port=$2
    if ! [[ $port =~ ^[0-9]{1,5}$ ]] || ((10#$port < 1 || 10#$port > 65535)); then
        usage
    fi
    ;;
*) usage ;;
esac
out=$root/dist/web

if [ "$mode" = serve ]; then
    [ -f "$out/index.html" ] || { echo "web: no $out/index.html; build it with $0" >&2; exit 1; }
    exec /usr/bin/python3 "$root/tests/web/serve.py" "$out" "$port"
fi

velquira_extra_packages=(git mmdebstrap uidmap xz-utils)
[ "$mode" = build ] || velquira_extra_packages+=(chromium python3-websocket python3-pil)
# shellcheck source=tools/setup.sh
source ./tools/setup.sh

# What the chroot holds: emscripten, Qt's host tools of the same version as the source, CMake,
# Ninja, and the fonts the page carries.
chroot_packages=emscripten,cmake,ninja-build,qt6-base-dev,qt6-base-dev-tools,fonts-liberation,fonttools,dpkg-dev,xz-utils
tarball=$(./tools/chroot.sh --dist trixie --include "$chroot_packages")

cache=${XDG_CACHE_HOME:-$HOME/.cache}/velquira
mkdir -p "$cache" "$root/dist"
exec 8>"$root/dist/.web.lock"
flock -n 8 || { echo "web: another tools/web.sh is writing into $out" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velquira-web.XXXXXX")
trap 'rm -rf "$work"' EXIT
started=$SECONDS

# The chroot, unpacked as files of this user's own (so that a user without root can write in it),
# and entered in a user namespace where this user is root, with /proc and a few devices of its
# own; the network stays, for apt-get source alone.
say "unpacking the Debian 13 chroot"
chroot=$work/root
mkdir "$chroot"
tar -C "$chroot" --no-same-owner --no-same-permissions --exclude='./dev/*' -xf "$tarball"
cat >"$work/enter.sh" <<'INNER'
set -e
chroot=$1 qt=$2
shift 2
mount -t proc proc "$chroot/proc"
for device in null zero full random urandom; do
    touch "$chroot/dev/$device"
    mount --bind "/dev/$device" "$chroot/dev/$device"
done
mkdir -p "$chroot/dev/shm" "$chroot/opt/qt-wasm"
mount -t tmpfs tmpfs "$chroot/dev/shm"
mount --bind "$qt" "$chroot/opt/qt-wasm"
cp /etc/resolv.conf "$chroot/etc/resolv.conf"
exec chroot "$chroot" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    TZ=UTC SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" EMSDK=/opt/emsdk "$@"
INNER
# in_chroot QT_FOLDER CMD...: CMD in the chroot, with QT_FOLDER as /opt/qt-wasm.
in_chroot() {
    unshare --user --map-root-user --mount --pid --fork --kill-child \
        bash "$work/enter.sh" "$chroot" "$@"
}
# Workaround, seen with Qt 6.8.2's configure for WebAssembly and Debian 13's emscripten 3.1.69: Qt
# looks for emscripten in an emsdk folder, whose layout Debian does not have; a stand-in points
# at Debian's emscripten. Not behind a version check: a script, run with Debian 13's packages.
mkdir -p "$chroot/opt/emsdk/upstream" "$chroot/src" "$chroot/build"
ln -s /usr/share/emscripten "$chroot/opt/emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$chroot/opt/emsdk/.emscripten"
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH

version_in_chroot() {
    # shellcheck disable=SC2016 # dpkg-query's own format
    in_chroot "$work" dpkg-query -W -f='${Version}' "$1"
}
qt_version=$(version_in_chroot qt6-base-dev)
emscripten_version=$(version_in_chroot emscripten)
# Only what the program uses: Core, Gui and Widgets, linked statically. (Without OpenGL the wasm
# platform does not build.)
qt_options=(
    -platform wasm-emscripten -qt-host-path /usr -prefix /opt/qt-wasm -static -release
    -nomake examples -nomake tests
    -no-feature-sql -no-feature-network -no-feature-dbus -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml -no-feature-testlib -no-feature-jpeg
)
key=$( (
    echo "$qt_version"
    echo "$emscripten_version"
    echo "${qt_options[*]}"
) | sha256sum | cut -c1-12)
qt=$cache/qt-wasm-${qt_version%%+*}-$key

build_qt() {
    local partial=$qt.partial
    rm -rf "$partial"
    mkdir -p "$partial"
    say "fetching the source of qt6-base $qt_version in the chroot"
    # (the chroot's own archive entries, for sources: one-line or deb822, whichever it has)
    sed -n 's/^deb /deb-src /p' "$chroot/etc/apt/sources.list" 2>/dev/null \
        >"$chroot/etc/apt/sources.list.d/velquira-src.list" || true
    for file in "$chroot"/etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        sed 's/^Types: deb$/Types: deb-src/' "$file" >"${file%.sources}-src.sources"
    done
    # (apt's own user is not mapped in the namespace)
    in_chroot "$partial" sh -c "apt-get -qq -o APT::Sandbox::User=root update &&
        cd /src && apt-get -qq -o APT::Sandbox::User=root source qt6-base=$qt_version" \
        >"$work/qt-source.log" 2>&1 || { tail -20 "$work/qt-source.log" >&2; exit 1; }
    say "configuring Qt $qt_version for WebAssembly (once per machine)"
    in_chroot "$partial" sh -c "cd /build && mkdir qt && cd qt &&
        /src/qt6-base-${qt_version%%-*}/configure ${qt_options[*]} -- \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake" \
        >"$work/qt-configure.log" 2>&1 || { tail -40 "$work/qt-configure.log" >&2; exit 1; }
    say "building Qt for WebAssembly"
    in_chroot "$partial" sh -c "cmake --build /build/qt --parallel $(nproc) && cmake --install /build/qt" \
        >"$work/qt-build.log" 2>&1 || { tail -40 "$work/qt-build.log" >&2; exit 1; }
    # The sources it was built from go with every page built with it.
    mkdir "$partial/source"
    cp "$chroot/src/"qt6-base_* "$partial/source/"
    rm -rf "$qt"
    mv "$partial" "$qt"
}

# One build at a time per machine; a second checkout waits and then finds Qt ready.
exec 9>"$cache/qt-wasm.lock"
flock 9
if [ -x "$qt/bin/qt-cmake" ]; then
    say "Qt for WebAssembly: $qt"
else
    qt_started=$SECONDS
    build_qt
    say "Qt for WebAssembly built in $((SECONDS - qt_started)) s: $qt"
fi
flock -u 9

# build_in_chroot NAME SOURCE_FOLDER TARGET: builds TARGET of the project in SOURCE_FOLDER (a
# folder of the chroot) into /build/NAME.
# Workaround, seen with Debian 13's Qt 6.8.2: Debian builds its Qt to skip the automatic inclusion
# of plugins, which a static Qt needs for its platform, so it is asked for; without it the program
# says that the platform «wasm» is not available. Not behind a version check: a script.
build_in_chroot() {
    in_chroot "$qt" sh -c "/opt/qt-wasm/bin/qt-cmake -S $2 -B /build/$1 -G Ninja \
            -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
            -DCMAKE_COMPILE_WARNING_AS_ERROR=ON &&
        cmake --build /build/$1 --parallel $(nproc) --target $3" >"$work/$1.log" 2>&1 ||
        { tail -40 "$work/$1.log" >&2; exit 1; }
}

commit=$(git rev-parse HEAD)
version=$(sed -n 's/^project(velquira VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
say "building the program for the browser from $(git log -1 --format=%h HEAD)"
git archive --format=tar --prefix=velquira/ "$commit" | tar -x -C "$chroot/src"
build_in_chroot velquira /src/velquira velquira

# The page: the program's own, its icon, the notices and the sources. The archive of the
# program's source is made by git and xz alone, the same bytes for the same commit.
rm -rf "$out.partial"
mkdir -p "$out.partial/licences" "$out.partial/source"
cp resources/web/index.html "$out.partial/"
cp resources/icon-32.png "$out.partial/"
cp "$chroot/build/velquira/ui/velquira.js" "$chroot/build/velquira/ui/velquira.wasm" "$out.partial/"
cp resources/web/LICENCES.txt "$out.partial/licences/README.txt"
cp LICENSE "$out.partial/licences/velquira.txt"
cp "$chroot/usr/share/doc/fonts-liberation/copyright" "$out.partial/licences/fonts-liberation.txt"
cp "$chroot/usr/share/doc/emscripten/copyright" "$out.partial/licences/emscripten.txt"
qt_source=$(cd "$qt/source" && ls qt6-base_*.orig.tar.xz)
tar -xOf "$qt/source/$qt_source" --wildcards '*/LICENSES/LGPL-3.0-only.txt' >"$out.partial/licences/qt-LGPL-3.0-only.txt"
tar -xOf "$qt/source/$qt_source" --wildcards '*/LICENSES/GPL-3.0-only.txt' >"$out.partial/licences/qt-GPL-3.0-only.txt"
tar -xOf "$qt/source/"qt6-base_*.debian.tar.xz debian/copyright >"$out.partial/licences/qt6-base.txt"
cp "$qt/source/"qt6-base_* "$out.partial/source/"
git archive --format=tar --prefix="velquira-$version/" "$commit" | xz -6 --threads=1 \
    >"$out.partial/source/velquira-$version.tar.xz"
find "$out.partial" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -rf "$out.old"
[ ! -d "$out" ] || mv "$out" "$out.old"
mv "$out.partial" "$out"
rm -rf "$out.old"
say "dist/web/ in $((SECONDS - started)) s:" "$(cd "$out" && du -b velquira.wasm velquira.js | tr '\t\n' '  ')"

case "$mode" in
test)
    # What the browser is held to: the desktop build of the same commit with the same Qt, in the
    # same chroot, drawn offscreen on a screen of the browser's size at 1x.
    say "the desktop's windows to compare with (Qt $qt_version, offscreen)"
    cat >"$chroot/build/screen.json" <<'SCREEN'
{"screens": [{"name": "page", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
SCREEN
    in_chroot "$qt" sh -c "cmake -S /src/velquira -B /build/desktop -G Ninja -DBUILD_TESTING=OFF \
            -DCMAKE_COMPILE_WARNING_AS_ERROR=ON &&
        cmake --build /build/desktop --parallel $(nproc) --target velquira_webreference &&
        QT_QPA_PLATFORM=offscreen:configfile=/build/screen.json \
            /build/desktop/tools/velquira_webreference /build/reference" >"$work/desktop.log" 2>&1 ||
        { tail -40 "$work/desktop.log" >&2; exit 1; }
    shots=$root/build-web/shots
    rm -rf "$shots"
    say "the browser tests (Chromium $(/usr/bin/chromium --version 2>/dev/null | awk '{print $2}'), headless)"
    /usr/bin/python3 "$root/tests/web/test_web.py" --page "$out" --desktop "$chroot/build/reference" \
        --shots "$shots"
    cp "$chroot/build/reference/"*.png "$shots/desktop/" 2>/dev/null || {
        mkdir -p "$shots/desktop"
        cp "$chroot/build/reference/"*.png "$shots/desktop/"
    }
    say "the pictures and the report of what differs are in $shots"
    ;;
bench)
    # The bare window, on a copy of the program's page that loads it instead.
    say "building the bare Qt window for the browser"
    build_in_chroot bare /src/velquira/bench/web reference_window
    mkdir -p "$work/reference"
    cp "$chroot/build/bare/reference_window.js" "$chroot/build/bare/reference_window.wasm" \
        resources/icon-32.png "$work/reference/"
    sed 's/velquira/reference_window/g' resources/web/index.html >"$work/reference/index.html"
    /usr/bin/python3 "$root/bench/web.py" "$out" "$work/reference"
    ;;
esac
