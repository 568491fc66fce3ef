#!/usr/bin/env bash
# Screenshots of the Windows program as Wine's native platform draws it, after
# tools/windows/build.sh, saved as PNG files in DIR: the main window, page 1 and the About box,
# started from the unpacked zip; the main window at 150 % and its title bar enlarged; every page
# of the installer's wizard and of the uninstaller, walked through with the keyboard as a user
# would, at 100 % and at 150 %; the wizard over a copy already there, its question over a later
# version, and its box over a running copy; the Start-menu entry it makes, in a folder window of
# the Start menu and as the shell draws its icon at every size; the entries in Wine's
# "Add/Remove Programs" of the installer and of the MSI, and the box each of the two shows over
# the other's copy.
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

# Starts the installer as a double click does, and waits for its first page.
installer_window() {
    (exec timeout -k 5 300 wine "$(windows_path "$installer")" </dev/null >>"$program_log" 2>&1) &
    program_pid=$!
    wait_for_colours 100 # the wizard's page brings its picture's many colours
    sleep 2
}

# The main window at 150 %, in a prefix whose screen is at that scale, and its title bar's left
# end four times as large, pixel for pixel.
use_prefix "$build/wine-144" --dpi=144
start_program "$program"
wait_for_main_window
sleep 2
shoot "$out/main-window-150.png"
stop_program
convert "$out/main-window-150.png" -trim +repage -crop 240x48+0+0 +repage -filter point \
    -resize 400% "$out/title-bar-150.png"

# Every page of the wizard, as the keyboard reaches it (Return presses the page's own button),
# through the install, to the finish page, saved as installer$1.png, installer-licence$1.png …
walk_wizard() {
    installer_window
    shoot "$out/installer$1.png"
    for page in licence mode folder; do
        keys Return
        shoot "$out/installer-$page$1.png"
    done
    keys Return # Instalar
    for _ in $(seq 60); do # until the finish page's picture is back
        sleep 1
        shoot "$tmp/screen.png"
        [ "$(convert "$tmp/screen.png" -format '%k' info:)" -gt 100 ] && break
    done
    sleep 2
    shoot "$out/installer-finish$1.png"
}
# The uninstaller's pages, started as Aplicaciones starts it (the entry's UninstallString): the
# confirmation, and the last one once it is done, saved as uninstaller$1.png and
# uninstaller-done$1.png.
walk_uninstaller() {
    local command
    command=$(timeout -k 10 60 wine reg query \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velquira' /v UninstallString /reg:64 |
        tr -d '\r' | sed -n 's/^ *UninstallString *REG_SZ *//p')
    # The program, between quotes, then its options; the folder after _?= is the rest of the line,
    # which Wine joins back with spaces.
    local program=${command#\"}
    program=${program%%\"*}
    read -ra words <<<"${command#\"*\" }"
    (exec timeout -k 5 300 wine "$program" "${words[@]}" </dev/null >>"$program_log" 2>&1) &
    program_pid=$!
    wait_for_colours 20
    sleep 2
    shoot "$out/uninstaller$1.png"
    keys Return # Desinstalar
    sleep 3
    shoot "$out/uninstaller-done$1.png"
    keys Return # Cerrar
    stop_program
}

# At 150 %, in a prefix of its own thrown away afterwards: every page of the wizard, with the
# picture drawn for that scale, and the uninstaller's.
use_prefix "$build/wine-screenshots-150" --fresh --dpi=144
walk_wizard -150
stop_program
stop_prefix
start_prefix
walk_uninstaller -150
stop_prefix
rm -rf "$WINEPREFIX"

# The wizard in a prefix of its own, thrown away afterwards: each page, through the install, to the
# finish page, whose Terminar starts the program; then the first page again over the copy now
# there, the question over a later version, and the box that asks for the running program to be
# closed. Then the installed entry in Wine's "Add/Remove Programs", and last the uninstaller.
use_prefix "$build/wine-screenshots" --fresh
walk_wizard ""
keys Return # Terminar, with "Ejecutar …" ticked: the program starts
sleep 3
shoot "$out/installer-finished.png"
stop_program
stop_prefix
start_prefix
installer_window
shoot "$out/installer-over-existing.png"
stop_program
stop_prefix
start_prefix
# The entry saying that a later version is there: the installer asks before it goes on.
version=$(basename "$installer" | sed 's/^Velquira-\(.*\)-win64-setup\.exe$/\1/')
entry_version() {
    timeout -k 10 60 wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velquira' \
        /v DisplayVersion /d "$1" /f /reg:64 >/dev/null
}
entry_version "${version%.*}.$(printf '%04d' $((10#${version##*.} + 1)))"
(exec env LC_ALL=es_ES.UTF-8 timeout -k 5 120 wine "$(windows_path "$installer")" </dev/null \
    >>"$program_log" 2>&1) &
program_pid=$!
wait_for_colours 20
sleep 2
shoot "$out/installer-downgrade.png"
stop_program
entry_version "$version"
stop_prefix
start_prefix
installed=$(timeout -k 10 60 wine "$(windows_path "$build/installation_check.exe")" installed |
    tr -d '\r')
start_program "$(winepath -u "$installed")"
wait_for_main_window
# The box's buttons are the system's own, in its language: Spanish, as on the Windows the
# installer is for (Wine takes the language from the locale's name, installed or not).
(exec env LC_ALL=es_ES.UTF-8 timeout -k 5 120 wine "$(windows_path "$installer")" </dev/null \
    >>"$program_log" 2>&1) &
sleep 5
shoot "$out/installer-while-running.png"
stop_prefix
start_prefix
shoot_apps "$out/installer-apps.png"

# The Start-menu entry the wizard made, shown in a folder window of the Start menu, with the icon
# the shell draws for it. The prefix goes afterwards.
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
start_prefix
walk_uninstaller ""
stop_prefix
rm -rf "$WINEPREFIX"
./tools/windows/msi-test.sh "$out" # the MSI's tests, and its Apps entry as msi-apps.png
say "screenshots in $out"
