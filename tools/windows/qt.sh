#!/usr/bin/env bash
# Qt for Windows, built once per machine from the source of the very Qt whose host tools are
# installed, with Debian's MinGW-w64 (run by tools/windows.sh in its Debian 13 chroot: Debian 13's
# Qt 6.8 and MinGW-w64), and cached under ${XDG_CACHE_HOME:-~/.cache}/velquira/qt-win-VERSION-KEY,
# named by Qt's source version and keyed by it, the MinGW version, the configure options and the
# toolchain file, so every checkout on the machine shares it and no two Qts mix. Prints the Qt prefix on standard output, and
# everything else on standard error.
#   tools/windows/qt.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
exec 3>&1 1>&2
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }

source ./tools/windows/packages.sh
velquira_windows_packages qt
source ./tools/setup.sh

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
        local sandbox=()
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
echo "$qt" >&3
