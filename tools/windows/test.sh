#!/usr/bin/env bash
# The Windows program's tests under Wine, on a private X server, after tools/windows/build.sh:
#   1. every test program of build-windows/ through CTest, offscreen (tools/wine-run.sh is the
#      emulator), then the window tests again on the native platform, and the title bar's icon
#      at 125 % and 150 %;
#   2. the zip as a user gets it: unpacked, stripped, and Velquira.exe shows its main window,
#      where UI Automation, as a screen reader uses it, finds every control with its name;
#   3. the installer in a fresh prefix: a silent install into a folder of the user's choice, a
#      silent reinstall naming no folder goes over that copy, and so does one asking for the other
#      install mode; the program started from its Start-menu entry's target shows its main
#      window, and while it runs a reinstall and a removal are refused; then a silent removal,
#      and nothing left behind. Then the same prefix installed for the user alone, with nothing
#      in Program Files or HKLM, reinstalled, and removed, nothing left behind again.
#   tools/windows/test.sh QT_PREFIX
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ $# -ne 1 ] || [ ! -d "$1/bin" ]; then
    echo "usage: $0 QT_PREFIX   (a Qt for Windows, as tools/windows/qt.sh prints it)" >&2
    exit 2
fi
qt=$1
source ./tools/windows/wine.sh
begin_wine_job

# --- 1. the test programs, in the prefix the build keeps ---------------------------------------
use_prefix "$build/wine"
# Qt's DLLs and plugins from the cached Qt, the MinGW runtime from this machine.
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(windows_path "$qt/bin");$(windows_path "$gcc_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
start=$SECONDS
say "running the tests under Wine, offscreen"
timeout -k 10 1800 ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE native
say "offscreen tests: $((SECONDS - start)) s"
start=$SECONDS
say "running the window tests under Wine on the native platform"
timeout -k 10 1800 ctest --test-dir "$build" --output-on-failure -L native
say "native tests: $((SECONDS - start)) s"

# The title bar's icon as Windows shows it at 125 % and 150 %, each in a prefix of its own whose
# screen is at that scale: the window's small icon, pixel for pixel the .ico's drawing of its size.
start=$SECONDS
runner=$PWD/tools/wine-run.sh
for dpi in 120 144; do
    use_prefix "$build/wine-$dpi" --dpi=$dpi
    say "the title bar's icon at $((dpi * 100 / 96)) %"
    (cd "$build" && QT_QPA_PLATFORM=windows:fontengine=freetype VELQUIRA_DPI=$dpi "$runner" \
        windows_test.exe titleBarShowsTheDrawingOfItsSize windowIconHoldsTheIcoFilesDrawings)
done
say "title-bar icons at 125 % and 150 %: $((SECONDS - start)) s"
use_prefix "$build/wine"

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
# The Qt it carries is the one built for this job (tools/windows/qt.sh), not one that a build folder
# kept from an earlier build had packed.
qt_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$qt/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake")
carried=$(strings -a -e l "$(dirname "$program")/Qt6Core.dll" | grep -A1 -x FileVersion | tail -n 1)
if [ -z "$qt_version" ] || [ "$carried" != "$qt_version.0" ]; then
    echo "the zip's Qt6Core.dll is version ${carried:-unknown}, not the Qt ${qt_version:-unknown} built for it" >&2
    exit 1
fi
say "the zip carries Qt $qt_version"
say "starting the unpacked zip's Velquira.exe"
start_program "$program"
wait_for_main_window
say "the unpacked program shows its main window"

# What a screen reader reaches there through UI Automation (uia_tree.exe): every control, text
# and window has its name, and each window holds as many of its controls as it shows, so that a
# tree Qt stops giving does not pass as an empty one. Containers (the menu bar, the rows' groups,
# the signs' list, named by the window's heading) and the About box's picture have none.
# uia_names WHAT TYPE COUNT: the foreground window, WHAT in the messages, holds COUNT elements
# of the control type TYPE.
uia_names() {
    local status=0
    timeout -k 5 120 wine "$(windows_path "$build/uia_tree.exe")" >"$tmp/uia" 2>&1 || status=$?
    tr -d '\r' <"$tmp/uia" >"$tmp/uia.txt"
    [ "$status" -eq 0 ] || { cat "$tmp/uia.txt" >&2; echo "UI Automation: no tree for $1 (status $status)" >&2; exit 1; }
    if awk -F'\t' '$1 ~ /^(window|button|check box|radio button|menu item|list item|edit|text)$/ &&
        $2 == "" { print; bad = 1 } END { exit !bad }' "$tmp/uia.txt" >&2; then
        echo "UI Automation: the elements of $1 above have no name" >&2
        exit 1
    fi
    local found
    found=$(awk -F'\t' -v type="$2" '$1 == type { n++ } END { print n + 0 }' "$tmp/uia.txt")
    [ "$found" -eq "$3" ] ||
        { cat "$tmp/uia.txt" >&2; echo "UI Automation: $found elements of type $2 in $1, not $3" >&2; exit 1; }
}
start=$SECONDS
uia_names "the main window" "menu item" 4
keys alt+a # Acerca de...
uia_names "the About box" button 1
keys Return
keys alt+e # El stress
keys Return # its one entry: the signs of stress
uia_names "the signs window" "list item" 31
stop_program
start_program "$program"
wait_for_main_window
keys alt+r # Realizar Test: page 1
uia_names "page 1" "radio button" 35
stop_program
say "UI Automation names every control of the main window, the About box, the signs and page 1:" \
    "$((SECONDS - start)) s"

# --- 3. the installer, in a prefix made for it and thrown away -----------------------------------
start=$SECONDS
# The state before is taken once the prefix's desktop has been up and ended, so that what Wine
# itself writes for a desktop is in both.
use_prefix "$build/wine-install" --fresh
stop_prefix
check=$(windows_path "$build/installation_check.exe")
# installation_check ARGS...: what it says of the installation, with Windows' line ends taken off.
installation_check() { timeout -k 10 120 wine "$check" "$@" | tr -d '\r'; }
# The copy of the uninstaller that takes its file away last stays in the temporary folder, in a
# folder of its own (cmake/nsis/NSIS.template.in, un.RunACopyAndWait).
uninstaller_copy='drive_c/users/*/Temp/ns*.tmp'
# Every file and folder of the prefix, and every key under Uninstall, to compare with after the
# removal. The user's own folder for programs, AppData\Local\Programs, and the user's own
# Uninstall key are made by the first program installed for the user alone, and shared by all of
# them; like Program Files and the machine's Uninstall key, they stay, empty. So does Windows
# Installer's own folder, once the MSI has been there.
prefix_state() {
    local uninstall='\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall'
    (cd "$WINEPREFIX" && find drive_c \( -path 'drive_c/users/*/AppData/Local/Programs' -o \
        -path drive_c/windows/Installer \) -empty -prune -o -path "$uninstaller_copy" -prune -o \
        -print | sort)
    grep -h "^$uninstall" "$WINEPREFIX"/system.reg | sed 's/ [0-9]*$//' | sort
    { grep -h "^$uninstall\\\\" "$WINEPREFIX"/user.reg || true; } | sed 's/ [0-9]*$//' | sort
}
# Removes the copy in the folder $1 with its entry's QuietUninstallString (--current-user as $2:
# the entry for the user alone), as a deployment tool does: started, waited for, and its status
# taken. The status must be 0, and by then nothing may be left but the uninstaller's own file in
# its folder, which Windows keeps while that process runs; a copy of it takes both away as soon as
# the process has ended, and must have within seconds. The prefix is ended after, for its registry
# to be written out.
remove_silently() {
    local status=0 folder _
    folder=$(winepath -u "$1")
    installation_check uninstall "${@:2}" || status=$?
    [ "$status" -eq 0 ] || { echo "QuietUninstallString ended with status $status, not 0" >&2; exit 1; }
    if [ -d "$folder" ] && [ "$(ls -A "$folder")" != Desinstalar.exe ]; then
        ls -A "$folder" >&2
        echo "QuietUninstallString ended with the files above still in $1" >&2
        exit 1
    fi
    for _ in $(seq 100); do
        [ -e "$folder" ] || break
        sleep 0.1
    done
    installation_check removed "$1" ||
        { echo "QuietUninstallString ended, and left what it should take away (above)" >&2; exit 1; }
    stop_prefix
}
# The prefix is as it was before the install, and no key or value anywhere in the registry names
# the program or its entry. (Wine adds keys of its own when any program first asks for fonts or
# the screen; those name neither.)
left_nothing() {
    prefix_state >"$tmp/after"
    if ! diff "$tmp/before" "$tmp/after" >"$tmp/left"; then
        echo "the removal left behind (> added, < taken away):" >&2
        cat "$tmp/left" >&2
        exit 1
    fi
    if grep -i -n 'velquira\|mide tu nivel' "$WINEPREFIX"/*.reg >&2; then
        echo "the removal left the registry entries above" >&2
        exit 1
    fi
}

# The folder the user chooses to install into is one of their own, already there.
mkdir "$WINEPREFIX/drive_c/Programas de prueba"
prefix_state >"$tmp/before"
start_prefix

# For all users, into a folder of the user's choice, with a space and an ñ in its name, inside the
# one above; then a reinstall that names no folder goes to the same one, over that copy, with no
# second copy in Program Files.
chosen='C:\Programas de prueba\Velquira ñ'
say "installing $(basename "$installer") silently into $chosen"
# NSIS takes /D= as the rest of its command line, and no quotes in it: the folder goes to Wine as
# words of its own, which Wine joins with spaces and quotes none of.
read -ra words <<<"/D=$chosen"
timeout -k 10 300 wine "$(windows_path "$installer")" /S /AllUsers "${words[@]}"
installed=$(installation_check installed "$chosen") ||
    { echo "the installer did not leave what it should (above)" >&2; exit 1; }
say "reinstalling it silently, naming no folder"
timeout -k 10 300 wine "$(windows_path "$installer")" /S
[ "$(installation_check installed "$chosen")" = "$installed" ] ||
    { echo "the reinstall left the copy in $chosen otherwise (above)" >&2; exit 1; }
if [ -e "$WINEPREFIX/drive_c/Program Files/Velquira" ]; then
    echo "the reinstall made a second copy in Program Files" >&2
    exit 1
fi
say "reinstalling it silently for this user alone: it goes over the copy for all users"
timeout -k 10 300 wine "$(windows_path "$installer")" /S /CurrentUser
[ "$(installation_check installed "$chosen")" = "$installed" ] ||
    { echo "the reinstall for this user left the copy in $chosen otherwise (above)" >&2; exit 1; }
folder=$(winepath -u "${installed%\\*}")
# Signed (tools/windows.sh --sign): the program and the uninstaller as installed.
if [ -n "${VELQUIRA_SIGN_P12:-}" ]; then
    for program in Velquira.exe Desinstalar.exe; do
        osslsigncode verify -CAfile "$VELQUIRA_SIGN_CAFILE" -in "$folder/$program" >"$tmp/verify" 2>&1 ||
            { cat "$tmp/verify" >&2; echo "the installed $program is not signed" >&2; exit 1; }
    done
    say "the installed Velquira.exe and Desinstalar.exe are signed"
fi
listing() { (cd "$folder" && find . -printf '%p %s %T@\n' | sort); }
# The status a run of the installer or the uninstaller ends with must be 2, and the copy as it was.
refused() {
    local status=0
    "$@" || status=$?
    [ "$status" -eq 2 ] || { echo "$* ended with status $status, not 2" >&2; exit 1; }
}

# A desktop shortcut, as the finish page makes one, is there again after a reinstall, whose first
# step, the removal of the copy there, takes it away.
menu_entry=$(ls "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/"*.lnk)
desktop_shortcut=$WINEPREFIX/drive_c/users/Public/Desktop/$(basename "$menu_entry")
cp "$menu_entry" "$desktop_shortcut"
say "reinstalling it silently with a desktop shortcut there"
timeout -k 10 300 wine "$(windows_path "$installer")" /S
[ -f "$desktop_shortcut" ] || { echo "the reinstall took the desktop shortcut away" >&2; exit 1; }
strings -a -e l "$desktop_shortcut" | grep -q -F 'Velquira.exe' ||
    { echo "the desktop shortcut the reinstall made does not start $installed" >&2; exit 1; }

# Over a later version, a silent install goes no further, changing nothing: the entry says the copy
# there is one version later than this installer.
version=$(basename "$installer" | sed 's/^Velquira-\(.*\)-win64-setup\.exe$/\1/')
later=${version%.*}.$(printf '%04d' $((10#${version##*.} + 1)))
entry_version() {
    timeout -k 10 60 wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velquira' \
        /v DisplayVersion /d "$1" /f /reg:64 >/dev/null
}
entry_version "$later"
listing >"$tmp/later"
say "installing $version silently over $later: refused"
refused timeout -k 10 300 wine "$(windows_path "$installer")" /S
listing | diff "$tmp/later" - >&2 ||
    { echo "refused over $later, yet the copy changed (above: < before, > after)" >&2; exit 1; }
entry_version "$version"

say "installed, and reinstalled over it; the Start-menu entry starts $installed"
start_program "$(winepath -u "$installed")"
wait_for_main_window
say "the installed program shows its main window"

# While it runs, neither a reinstall nor a removal goes ahead: each ends with status 2, the
# removal as the entry's QuietUninstallString, and the copy is as it was, file for file.
listing >"$tmp/while-running"
say "reinstalling and removing it while it runs: both refused"
refused timeout -k 10 300 wine "$(windows_path "$installer")" /S
refused installation_check uninstall
listing | diff "$tmp/while-running" - >&2 ||
    { echo "refused, yet the copy changed (above: < before, > after)" >&2; exit 1; }
installation_check installed "$chosen" >/dev/null ||
    { echo "refused, yet the installation changed (above)" >&2; exit 1; }
stop_program

say "removing it silently"
remove_silently "$chosen"
left_nothing
say "installed, started and removed, nothing left behind"

# For this user alone: no administrator's rights asked for, into the user's own folder for
# programs, with the Start-menu entry and the Uninstall key in the user's own; nothing in Program
# Files or HKLM. A reinstall naming no mode goes over that copy, for this user still.
end_wineserver # the one the check above started
start_prefix
say "installing it silently for this user alone"
timeout -k 10 300 wine "$(windows_path "$installer")" /S /CurrentUser
installed=$(installation_check installed --current-user) ||
    { echo "the install for this user did not leave what it should (above)" >&2; exit 1; }
say "reinstalling it silently, naming no mode"
timeout -k 10 300 wine "$(windows_path "$installer")" /S
[ "$(installation_check installed --current-user)" = "$installed" ] ||
    { echo "the reinstall left the copy for this user otherwise (above)" >&2; exit 1; }
stop_prefix
if grep -i -n 'velquira\|mide tu nivel' "$WINEPREFIX"/system.reg >&2; then
    echo "the install for this user wrote the machine's registry (HKLM, above)" >&2
    exit 1
fi
start_prefix
say "installed for this user in ${installed%\\*}; removing it silently"
remove_silently "${installed%\\*}" --current-user
left_nothing

# "Examinar..." adds the program's own folder to the one chosen: the wizard, walked with the
# keyboard as a user would, given the user's Documents in the folder dialog, installs into
# Documents\Velquira, not among the documents. (Wine links the prefix's Documents to this
# machine's home: it is made a folder of the prefix's own first.)
documents=$WINEPREFIX/drive_c/users/$(id -un)/Documents
if [ -L "$documents" ]; then
    rm "$documents"
    mkdir "$documents"
fi
prefix_state >"$tmp/before"
start_prefix
say "installing it with the wizard into the folder Examinar gives for Documents"
(exec timeout -k 5 300 wine "$(windows_path "$installer")" </dev/null >>"$program_log" 2>&1) &
program_pid=$!
wait_for_colours 100 # the welcome page's picture
sleep 2
keys Return # the licence
keys Return # Acepto: for whom
keys Return # the folder
keys alt+e  # Examinar...: the folder dialog
xdotool type --delay 150 Doc
keys Return # its Aceptar
keys Return # Instalar
wait_for_colours 100 # the finish page's picture
sleep 2
keys Return # Terminar, which starts the program; it ends with the prefix, started again
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
stop_program
sleep 2
stop_prefix
start_prefix
chosen="C:\\users\\$(id -un)\\Documents\\Velquira"
installation_check installed "$chosen" >/dev/null ||
    { echo "the wizard did not install into $chosen (above)" >&2; exit 1; }
remove_silently "$chosen"
left_nothing
say "installed for all users, for one and with the wizard, and removed, nothing left behind:" \
    "$((SECONDS - start)) s"
./tools/windows/msi-test.sh # the MSI, in a fresh prefix of its own
