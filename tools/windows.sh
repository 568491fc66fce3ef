#!/usr/bin/env bash
# Builds Velquira.exe for 64-bit Windows on this Debian machine, and tests it under Wine.
#   ./tools/windows.sh          Qt for Windows (built once per machine and cached), the program in
#                               build-windows/, and dist/Velquira-<version>-win64.zip
#   ./tools/windows.sh --test   the same, then every test that runs on Windows, under Wine:
#                               offscreen, and the window tests again on the native platform
#   ./tools/windows.sh --screenshots DIR
#                               the same build, then the main window, page 1 and the About box
#                               drawn by Wine's native platform, saved as PNG files in DIR
#   ./tools/windows.sh --qt     only Qt for Windows, to pay for its build ahead of time
# The Qt build is cached under ${XDG_CACHE_HOME:-~/.cache}/velquira/, keyed by Qt's source version,
# the MinGW version and the configure options, so any checkout on the machine shares it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-build}
case "$mode" in
build | --qt | --test | --screenshots) ;;
*)
    echo "usage: $0 [--qt | --test | --screenshots DIR]" >&2
    exit 2
    ;;
esac

# --- what this machine needs -------------------------------------------------------------------
velquira_extra_packages=(
    dpkg-dev xz-utils
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
)
[ "$mode" = build ] || [ "$mode" = --qt ] ||
    velquira_extra_packages+=(wine wine64 fonts-liberation xvfb imagemagick unzip xdotool)
source ./tools/setup.sh

# --- Qt for Windows, from the source of the very Qt whose host tools are installed --------------
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
mingw_version="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix) $(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)"
toolchain=$root/cmake/mingw-w64-x86_64.cmake
# Only what the program and its tests use. Qt's own copies of zlib, libpng, FreeType, HarfBuzz and
# PCRE2 are used whatever the MinGW tree holds, so the DLLs to ship are always the same ones.
# Debian's source has no Wintab (tablet support); direct2d must stay, the platform plugin needs it.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_pkg_config=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
)
key=$( (
    echo "$qt_version"
    echo "$mingw_version"
    echo "${qt_options[*]}"
    cat "$toolchain"
) | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velquira
qt=$cache/qt-win-${qt_version%%+*}-$key
mkdir -p "$cache"

build_qt() {
    local work=$cache/qt-win-build-$key
    rm -rf "$work"
    mkdir -p "$work" "$cache/src"
    if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        say "adding the archive's source entries (deb-src)"
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                "${velquira_sudo[@]}" tee /etc/apt/sources.list.d/velquira-deb-src.sources >/dev/null
        else
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
                "${velquira_sudo[@]}" tee /etc/apt/sources.list.d/velquira-deb-src.list >/dev/null
        fi
        velquira_apt update -qq
    fi
    local dsc=$cache/src/qt6-base_${qt_version#*:}.dsc
    if [ ! -f "$dsc" ]; then
        say "fetching the source of qt6-base $qt_version"
        # (as root, apt cannot hand the download to its unprivileged user inside a home folder)
        sandbox=()
        [ "$(id -u)" -ne 0 ] || sandbox=(-o APT::Sandbox::User=root)
        (cd "$cache/src" && apt-get "${sandbox[@]}" source --download-only "qt6-base=$qt_version" >/dev/null)
    fi
    dpkg-source -x "$dsc" "$work/src" >"$work/unpack.log" 2>&1
    # Qt's installed toolchain file loads the one Qt was built with: that copy lives in the cache,
    # not in a checkout that may move or vanish.
    cp "$toolchain" "$qt.toolchain.cmake"
    say "configuring Qt $qt_version for Windows (once per machine)"
    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt.toolchain.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}" >"$work/configure.log" 2>&1 ||
        {
            tail -40 "$work/configure.log"
            exit 1
        }
    say "building Qt for Windows"
    cmake --build "$work/build" >"$work/build.log" 2>&1 || {
        tail -40 "$work/build.log"
        exit 1
    }
    DESTDIR=$work/stage cmake --install "$work/build" --strip >"$work/install.log" 2>&1
    rm -rf "$qt"
    mv "$work/stage$qt" "$qt"
    rm -rf "$work"
}

# One build at a time per machine; a second checkout waits and then finds Qt ready.
exec 9>"$cache/qt-win.lock"
flock 9
if [ -x "$qt/bin/qt-cmake" ]; then
    say "Qt for Windows: $qt"
else
    start=$SECONDS
    build_qt
    say "Qt for Windows built in $((SECONDS - start)) s: $qt"
fi
flock -u 9

[ "$mode" = --qt ] && exit 0

# --- the program, cross-built with the toolchain kept here, chained through Qt's own -------------
build=$root/build-windows
say "configuring the Windows build in build-windows/"
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/wine-run.sh" >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log"
    exit 1
}
rm -f "$build.configure.log"
say "building Velquira.exe"
cmake --build "$build"

say "packing the zip"
rm -f "$build"/Velquira-*-win64.zip
(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(ls "$build"/Velquira-*-win64.zip)
mkdir -p "$root/dist"
rm -f "$root"/dist/Velquira-*-win64.zip
mv "$zip" "$root/dist/"
zip=$root/dist/$(basename "$zip")
say "$(realpath --relative-to="$root" "$zip"): $(du -k "$zip" | cut -f1) KiB"
[ "$mode" = build ] && exit 0

# --- Wine: a prefix of our own in build-windows/, a screen of our own ----------------------------
export WINEPREFIX=$build/wine WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
if [ ! -f "$WINEPREFIX/velquira-ready" ]; then
    say "making a Wine prefix in build-windows/wine"
    rm -rf "$WINEPREFIX"
    timeout -k 10 300 wineboot --init
    # One virtual desktop holds every window: Qt on the native platform then finds a window
    # manager's answers at once instead of waiting for them on every window it shows.
    cat >"$build/desktop.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1280x1024"
REG
    timeout -k 10 120 wine regedit /S "$(windows_path "$build/desktop.reg")"
    timeout -k 10 120 wineserver -w
    touch "$WINEPREFIX/velquira-ready"
fi

tmp=$(mktemp -d)
xvfb_pid=""
finish() {
    timeout 30 wineserver -k 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap finish EXIT
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$tmp/display")

# The zip as a user gets it: unpacked into a folder of its own and started from there, with
# nothing else on the path and no Qt setting, on the native platform.
mkdir -p "$tmp/unpacked"
(cd "$tmp/unpacked" && unzip -q "$zip")
program=$(ls "$tmp"/unpacked/*/Velquira.exe)
program_pid=""
start_program() {
    (cd "$(dirname "$program")" && exec env -u WINEPATH timeout -k 5 300 wine Velquira.exe \
        </dev/null >>"$tmp/program.log" 2>&1) &
    program_pid=$!
}
stop_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
}
shoot() { import -window root "$1"; }
# Share of the screen in the banner's black: none on Wine's desktop until the main window is
# drawn (and all of it before the desktop is).
black_share() { convert "$1" -fill white +opaque black -format '%[fx:1-mean]' info:; }
wait_for_main_window() {
    for _ in $(seq 60); do
        kill -0 "$program_pid" 2>/dev/null || {
            echo "Velquira.exe ended at once:" >&2
            cat "$tmp/program.log" >&2
            return 1
        }
        shoot "$tmp/screen.png"
        awk -v s="$(black_share "$tmp/screen.png")" 'BEGIN { exit !(s > 0.01 && s < 0.5) }' &&
            return 0
        sleep 0.5
    done
    echo "Velquira.exe shows no main window after 30 s" >&2
    return 1
}
# Presses keys in the active window, then waits for the screen to change.
keys() {
    shoot "$tmp/before.png"
    xdotool mousemove 640 512 key "$@"
    for _ in $(seq 40); do
        sleep 0.25
        shoot "$tmp/after.png"
        cmp -s "$tmp/before.png" "$tmp/after.png" || break
    done
    sleep 1
}

if [ "$mode" = --test ]; then
    # Qt's DLLs and plugins from the cached Qt, the MinGW runtime from this machine.
    gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$gcc_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
    start=$SECONDS
    say "running the tests under Wine, offscreen"
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE native
    say "offscreen tests: $((SECONDS - start)) s"
    start=$SECONDS
    say "running the window tests under Wine on the native platform"
    ctest --test-dir "$build" --output-on-failure -L native
    say "native tests: $((SECONDS - start)) s"
    # What the zip carries is stripped: no debug sections anywhere, no symbol table in the program.
    for f in "$tmp"/unpacked/*/*.exe "$tmp"/unpacked/*/*.dll "$tmp"/unpacked/*/*/*.dll; do
        if x86_64-w64-mingw32-objdump -h "$f" | grep -q '\.debug_'; then
            echo "the zip's $(basename "$f") carries debug information" >&2
            exit 1
        fi
    done
    x86_64-w64-mingw32-nm "$program" 2>&1 | grep -q 'no symbols' ||
        { echo "the zip's Velquira.exe has a symbol table" >&2; exit 1; }
    say "starting the unpacked zip's Velquira.exe"
    start_program
    wait_for_main_window
    stop_program
    say "the unpacked program shows its main window"
else
    out=${2:?"usage: $0 --screenshots DIR"}
    mkdir -p "$out"
    start_program
    wait_for_main_window
    sleep 2
    shoot "$out/main-window.png"
    keys alt+r # Realizar Test: page 1
    shoot "$out/page-1.png"
    stop_program
    start_program
    wait_for_main_window
    sleep 2
    keys alt+a # Acerca de...
    shoot "$out/about.png"
    stop_program
    say "screenshots in $out"
fi
