#!/usr/bin/env bash
# The Windows program's tests under Wine, on a private X server, after tools/windows/build.sh:
#   1. every test program of build-windows/ through CTest, offscreen (tools/wine-run.sh is the
#      emulator), then the window tests again on the native platform;
#   2. the zip as a user gets it: unpacked, stripped, and Velquira.exe shows its main window;
#   3. the installer in a fresh prefix: a silent install, the program started from its Start-menu
#      entry's target shows its main window, a silent removal, and nothing left behind.
#   tools/windows/test.sh QT_PREFIX
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
if [ $# -ne 1 ] || [ ! -d "$1/bin" ]; then
    echo "usage: $0 QT_PREFIX   (a Qt for Windows, as tools/windows/qt.sh prints it)" >&2
    exit 2
fi
qt=$1
build=$root/build-windows
zip=$(ls "$root"/dist/Velquira-*-win64.zip)
installer=$(ls "$root"/dist/Velquira-*-win64-setup.exe)

source ./tools/windows/packages.sh
velquira_windows_packages wine
source ./tools/setup.sh
source ./tools/windows/wine.sh

begin_wine_job

# --- 1. the test programs, in the prefix the build keeps ---------------------------------------
export WINEPREFIX=$build/wine
wine_prefixes+=("$WINEPREFIX")
make_prefix
# Qt's DLLs and plugins from the cached Qt, the MinGW runtime from this machine.
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(windows_path "$qt/bin");$(windows_path "$gcc_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
start=$SECONDS
say "running the tests under Wine, offscreen"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE native
say "offscreen tests: $((SECONDS - start)) s"
start=$SECONDS
say "running the window tests under Wine on the native platform"
ctest --test-dir "$build" --output-on-failure -L native
say "native tests: $((SECONDS - start)) s"

# --- 2. the unpacked zip -------------------------------------------------------------------------
mkdir -p "$tmp/unpacked"
(cd "$tmp/unpacked" && unzip -q "$zip")
program=$(ls "$tmp"/unpacked/*/Velquira.exe)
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
start_program "$program"
wait_for_main_window
stop_program
say "the unpacked program shows its main window"

# --- 3. the installer, in a prefix made for it and thrown away -----------------------------------
start=$SECONDS
export WINEPREFIX=$build/wine-install
wine_prefixes+=("$WINEPREFIX")
rm -rf "$WINEPREFIX"
make_prefix
check=$(windows_path "$build/installation_check.exe")
# Every file and folder of the prefix, and every key under Uninstall, to compare with after the
# removal. NSIS's uninstaller runs from a copy of itself in the user's temporary folder, so that
# it can delete its own file; the copy goes, its empty folder ~nsuN.tmp stays (as on Windows,
# until the temporary folder is cleaned).
prefix_state() {
    (cd "$WINEPREFIX" && find drive_c -path 'drive_c/users/*/Temp/~nsu*.tmp' -empty -prune -o -print | sort)
    grep -h '^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall' \
        "$WINEPREFIX"/system.reg | sed 's/ [0-9]*$//' | sort
}
timeout -k 10 120 wineserver -w
prefix_state >"$tmp/before"

say "installing $(basename "$installer") silently"
timeout -k 10 300 wine "$(windows_path "$installer")" /S
installed=$(timeout -k 10 60 wine "$check" installed | tr -d '\r') ||
    { echo "the installer did not leave what it should (above)" >&2; exit 1; }
say "installed; the Start-menu entry starts $installed"
start_program "$(winepath -u "$installed")"
wait_for_main_window
stop_program
say "the installed program shows its main window"

say "removing it silently"
# The uninstaller hands over to a copy of itself in the temporary folder and returns at once;
# the folder going away is the sign that the copy is done.
timeout -k 10 120 wine "${installed%\\*}\\Desinstalar.exe" /S
folder=$(winepath -u "${installed%\\*}")
for _ in $(seq 120); do
    [ -e "$folder" ] || break
    sleep 0.5
done
timeout -k 10 120 wineserver -w
timeout -k 10 60 wine "$check" removed ||
    { echo "the removal left what it should take away (above)" >&2; exit 1; }
prefix_state >"$tmp/after"
if ! diff "$tmp/before" "$tmp/after" >"$tmp/left"; then
    echo "the removal left behind (> added, < taken away):" >&2
    cat "$tmp/left" >&2
    exit 1
fi
# Nor any key or value anywhere in the registry that names the program or its entry. (Wine adds
# keys of its own when any program first asks for fonts or the screen; those name neither.)
if grep -i -n 'velquira\|mide tu nivel' "$WINEPREFIX"/*.reg >&2; then
    echo "the removal left the registry entries above" >&2
    exit 1
fi
say "installed, started and removed, nothing left behind: $((SECONDS - start)) s"
./tools/windows/msi-test.sh # the MSI, in a fresh prefix of its own
