#!/usr/bin/env bash
# Screenshots of the Windows program as Wine's native platform draws it, after
# tools/windows/build.sh: the main window, page 1 and the About box, started from the unpacked zip,
# the installer's first page, and the Start-menu entry it makes, in a folder window of the Start
# menu and as the shell draws its icon at every size, saved as PNG files in DIR.
#   tools/windows/screenshots.sh DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 DIR   (an existing folder)" >&2
    exit 2
fi
out=$(realpath "$1")
source ./tools/windows/wine.sh
begin_wine_job
use_prefix "$build/wine"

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

mkdir -p "$tmp/unpacked"
(cd "$tmp/unpacked" && unzip -q "$zip")
program=$(ls "$tmp"/unpacked/*/Velquira.exe)
start_program "$program"
wait_for_main_window
sleep 2
shoot "$out/main-window.png"
keys alt+r # Realizar Test: page 1
shoot "$out/page-1.png"
stop_program
start_program "$program"
wait_for_main_window
sleep 2
keys alt+a # Acerca de...
shoot "$out/about.png"
stop_program

# The installer's first page, as a double click opens it.
(exec timeout -k 5 120 wine "$(windows_path "$installer")" </dev/null >>"$program_log" 2>&1) &
program_pid=$!
# The wizard's page brings its picture's many colours.
wait_for_colours 100
sleep 2
shoot "$out/installer.png"
stop_program

# The Start-menu entry, installed silently in a prefix of its own and shown in a folder window of
# the Start menu, with the icon the shell draws for it. The prefix goes afterwards.
use_prefix "$build/wine-screenshots" --fresh
timeout -k 10 300 wine "$(windows_path "$installer")" /S
(exec timeout -k 5 120 wine explorer \
    'C:\ProgramData\Microsoft\Windows\Start Menu\Programs' </dev/null >>"$program_log" 2>&1) &
program_pid=$!
wait_for_colours 20
sleep 3
shoot "$out/start-menu-entry.png"
stop_program
# The entry's icon as the shell hands it out, and the icon it names at every size, drawn by Windows'
# own calls into a picture.
timeout -k 10 60 wine "$(windows_path "$build/installation_check.exe")" icons \
    "$(windows_path "$tmp/icons.bmp")"
convert "$tmp/icons.bmp" "$out/start-menu-icon.png"
stop_prefix
rm -rf "$WINEPREFIX"
./tools/windows/msi-test.sh "$out" # the MSI's tests, and its Apps entry as msi-apps.png
say "screenshots in $out"
