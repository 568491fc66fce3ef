#!/usr/bin/env bash
# Builds the benchmarks and runs them in a private X server: the program's start-up against a bare
# Qt window, then the in-process window benchmarks. Prints their tables.
#   bench/run.sh [--rounds N] [--calls N] [--no-pin] [--wine]
#     --rounds  start-up rounds, each one start of the program and one of the reference (60)
#     --calls   calls of each in-process benchmark; Qt Test's -median (51)
#     --no-pin  let the scheduler place the X server and the benchmarks (they are pinned to CPUs
#               of their own when there are at least four)
#     --wine    the start-up of the Windows build instead, under Wine: Velquira.exe from the
#               unpacked zip against reference_window.exe, cross-built with the same Qt and put
#               beside it, so both load the very same DLLs; one persistent wineserver for the
#               whole run, in a prefix of its own without a virtual desktop
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: bench/run.sh [--rounds N] [--calls N] [--no-pin] [--wine]" >&2
    exit 2
}
arguments=("$@")
rounds=60 calls=51 pin=yes wine=no
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds | --calls)
            if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then usage; fi
            if [ "$1" = --rounds ]; then rounds=$2; else calls=$2; fi
            shift 2
            ;;
        --no-pin) pin=no; shift ;;
        --wine) wine=yes; shift ;;
        *) usage ;;
    esac
done
[ "$rounds" -ge 30 ] || { echo "bench/run.sh: fewer than 30 rounds says little" >&2; exit 2; }

# The Windows build is made and run where tools/windows.sh makes it, in its Debian 13 chroot
# (tools/windows/chroot.sh), with the driver built there too, in a folder of its own.
build="build-bench"
if [ "$wine" = yes ]; then
    if [ "${VELQUIRA_WINDOWS_CHROOT:-}" != trixie ]; then
        exec ./tools/windows/chroot.sh bench/run.sh "${arguments[@]}"
    fi
    build="build-bench-trixie"
fi

VELQUIRA_SETUP=bench
source ./tools/setup.sh

say "configuring $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
say "building the benchmarks"
if [ "$wine" = yes ]; then
    cmake --build "$build" --target startup_bench
    qt=$(./tools/windows/qt.sh)
    ./tools/windows/build.sh "$qt"
    say "building reference_window.exe"
    cmake --build build-windows --target reference_window
else
    cmake --build "$build" --target benchmarks
fi

# The X server on one CPU, the benchmarks and the programs they start on two others: nothing
# migrates between runs, and both sides of every ratio get the same CPUs.
xvfb_cpu=() bench_cpu=()
cpus=$(nproc)
if [ "$pin" = yes ] && [ "$cpus" -ge 4 ]; then
    xvfb_cpu=(taskset -c $((cpus - 1)))
    bench_cpu=(taskset -c "$((cpus - 3)),$((cpus - 2))")
fi

source ./tools/xvfb.sh
tmp=$(mktemp -d)
wineserver_running=no
finish() {
    if [ "$wineserver_running" = yes ]; then
        timeout 30 wineserver -k 2>/dev/null || true
    fi
    velquira_stop_xvfb
    rm -rf "$tmp"
}
trap finish EXIT
velquira_start_xvfb "${xvfb_cpu[@]}"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp" LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY SESSION_MANAGER

qt=$(pkg-config --modversion Qt6Core 2>/dev/null || echo unknown)
model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
echo
echo "Machine: $cpus CPUs ($(nproc --all) in all), ${model:-unknown CPU}; Qt $qt; $(uname -sr)"
if [ ${#bench_cpu[@]} -gt 0 ]; then
    echo "Xvfb pinned to CPU $((cpus - 1)), the benchmarks to CPUs $((cpus - 3)),$((cpus - 2))"
fi
echo

if [ "$wine" = yes ]; then
    # Both programs in one folder, as the zip unpacks: the same DLLs, found beside each.
    programs=$tmp/windows
    mkdir -p "$programs"
    zip=$(ls "$PWD"/dist/Velquira-*-win64.zip)
    (cd "$programs" && unzip -q "$zip")
    folder=$(dirname "$(ls "$programs"/*/Velquira.exe)")
    cp build-windows/reference_window.exe "$folder/"
    export WINEPREFIX=$PWD/build-windows/wine-bench WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    unset WINEPATH
    if [ "$(cat "$WINEPREFIX/velquira-ready" 2>/dev/null)" != "$(wine --version)" ]; then
        say "making a Wine prefix in build-windows/wine-bench"
        rm -rf "$WINEPREFIX"
        timeout -k 10 300 wineboot --init
        # Ended, not waited for: with Wine 8.0 an explorer.exe left with no user can keep the
        # server up for ever (end_wineserver in tools/windows/wine.sh says more).
        timeout -k 10 60 wineserver -k 2>/dev/null || true
        timeout -k 10 60 wineserver -w
        wine --version >"$WINEPREFIX/velquira-ready"
    fi
    # One wineserver for every start, so that no start pays for Wine's own.
    "${bench_cpu[@]}" wineserver -p
    wineserver_running=yes
    wine_version=$(wine --version)
    echo "Wine: $wine_version, persistent wineserver; both programs started as wine PROGRAM.exe from $(basename "$folder")"
    echo
    cd "$folder"
    "${bench_cpu[@]}" "$OLDPWD/$build/bench/startup_bench" --rounds "$rounds" --launcher wine \
        Velquira.exe reference_window.exe
    exit 0
fi

"${bench_cpu[@]}" "$build/bench/startup_bench" --rounds "$rounds" "$build/ui/velquira" "$build/bench/reference_window"

# The sessions people have: GNOME, where Qt loads GTK's theme plugin for a program that lets it,
# and KDE, where it loads Plasma's (Qt 6's only from Plasma 6, Debian 13). A session whose
# plugin is not installed here is left out.
plugins=$(/usr/lib/qt6/bin/qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/qt6/plugins)/platformthemes
for session in GNOME:libqgtk3.so KDE:KDEPlasmaPlatformTheme6.so; do
    desktop=${session%%:*} plugin=${session#*:}
    if [ ! -e "$plugins/$plugin" ]; then
        echo
        echo "(no $plugin in $plugins: the $desktop session is left out)"
        continue
    fi
    echo
    echo "On a $desktop session: XDG_CURRENT_DESKTOP=$desktop, with $plugin installed"
    kde=()
    [ "$desktop" != KDE ] || kde=(KDE_FULL_SESSION=true KDE_SESSION_VERSION=6)
    env XDG_CURRENT_DESKTOP="$desktop" "${kde[@]}" "${bench_cpu[@]}" "$build/bench/startup_bench" \
        --rounds "$rounds" "$build/ui/velquira" "$build/bench/reference_window"
done

# Qt Test's own report goes to a file beside the binary; the summary table comes to the screen.
log="$build/bench/windows_bench.log"
"${bench_cpu[@]}" "$build/bench/windows_bench" -median "$calls" -o "$log,txt"
echo
echo "Qt Test's report of the in-process benchmarks: $log"
