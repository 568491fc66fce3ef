#!/usr/bin/env bash
# The MSI under Wine, in a prefix made for it and thrown away, as an administrator deploys it:
# "msiexec /i … /qn" twice (a rebuild of it is the same file), then a later version over it, then
# an upgrade and a removal while the program runs (refused), an earlier version over the upgraded
# one (refused), the installer over it (refused), then "msiexec /x … /qn"; last, the MSI over the
# installer's copy, for all users and for one (refused). After each install: the zip's files, once, under Program
# Files\Velquira; one Start-menu entry that starts the program; one entry under Apps, with its
# version, publisher, links and icon. After the removal: no file, folder, entry or key left that
# names the program; after each refusal, everything as it was. Run by tools/windows/test.sh and tools/windows/screenshots.sh,
# after tools/windows/build.sh.
#   tools/windows/msi-test.sh [DIR]    DIR: also saves there msi-apps.png, Wine's list of
#                                      installed programs with the MSI's entry, and the boxes the
#                                      installer shows over the MSI's copy (installer-over-msi.png)
#                                      and the MSI over the installer's (msi-over-installer.png)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
if [ $# -gt 1 ] || { [ $# -eq 1 ] && [ ! -d "$1" ]; }; then
    echo "usage: $0 [DIR]   (DIR: an existing folder for the screenshot)" >&2
    exit 2
fi
shots=${1:+$(realpath "$1")}
build=$root/build-windows
zip=$(ls "$root"/dist/Velquira-*-win64.zip)
msi=$(ls "$root"/dist/Velquira-*-win64.msi)

source ./tools/windows/packages.sh
velquira_windows_packages wine
velquira_extra_packages+=(wixl msitools)
source ./tools/setup.sh
source ./tools/windows/wine.sh

begin_wine_job
start=$SECONDS

# The same program as a later version, from the same .wxs: what an upgrade installs.
version=$(basename "$msi" | sed 's/^Velquira-\(.*\)-win64\.msi$/\1/')
IFS=. read -r major minor patch <<<"$version"
later_version=$major.$minor.$(printf '%04d' $((10#$patch + 1)))
later=$tmp/Velquira-$later_version-win64.msi
# And an earlier one, to try a downgrade with.
[ $((10#$patch)) -gt 0 ] || fail "no earlier version than $version to try a downgrade with"
earlier_version=$major.$minor.$(printf '%04d' $((10#$patch - 1)))
earlier=$tmp/Velquira-$earlier_version-win64.msi
./tools/windows/msi.sh --version "$earlier_version" "$earlier" >/dev/null
./tools/windows/msi.sh --version "$later_version" "$later" >/dev/null
# And one more, to try an upgrade with while the program runs.
IFS=. read -r major minor patch <<<"$later_version"
latest_version=$major.$minor.$(printf '%04d' $((10#$patch + 1)))
latest=$tmp/Velquira-$latest_version-win64.msi
./tools/windows/msi.sh --version "$latest_version" "$latest" >/dev/null
# And the same version built again, elsewhere and later: the same file, byte for byte.
rebuilt=$tmp/rebuilt/$(basename "$msi")
./tools/windows/msi.sh --version "$version" "$rebuilt" >/dev/null
# A property of a package, as msiinfo exports its table (in lines ending in CR LF).
property() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v p="$2" '$1 == p { print $2 }'
}
product_version() { property "$1" ProductVersion; }
product_code() { property "$1" ProductCode; }
upgrade_code=$(property "$msi" UpgradeCode)
name=$(property "$msi" ProductName)

mkdir "$tmp/zip"
(cd "$tmp/zip" && unzip -q "$zip")
listing() { (cd "$1" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2); }
listing "$tmp"/zip/* >"$tmp/zip.list"

export WINEPREFIX=$build/wine-msi
wine_prefixes+=("$WINEPREFIX")
rm -rf "$WINEPREFIX"
make_prefix
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Velquira"
common_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
user_menu="$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
# Every file and folder of the prefix, to compare with after the removal. Windows Installer's own
# folder, where it keeps each installed package's icons, may stay, empty, as on Windows.
prefix_state() {
    (cd "$WINEPREFIX" && find drive_c -path drive_c/windows/Installer -empty -prune -o -print |
        LC_ALL=C sort)
}
end_wineserver
prefix_state >"$tmp/before"

# The values of the HKLM key under Software that KEY names (of every key under it, where KEY ends
# in a backslash), one "name=value" a line, from the registry file Wine keeps, where a key's path
# has each backslash doubled.
values() {
    local path=$1
    key="[Software\\\\${path//\\/\\\\}" awk '
        BEGIN { key = ENVIRON["key"]; under = substr(key, length(key)) == "\\" }
        /^\[/ { inside = under ? index($0, key) == 1 : index($0, key "] ") == 1; next }
        inside && /^"/ { sub(/^"/, ""); sub(/"="/, "="); sub(/"=/, "="); sub(/"$/, ""); print }
    ' "$WINEPREFIX/system.reg"
}
uninstall='Microsoft\Windows\CurrentVersion\Uninstall'
fail() {
    echo "msi-test: $*" >&2
    exit 1
}
# Each msiexec run ends with every process it left in the prefix, as end_wineserver ends them:
# waiting for them to end by themselves can wait for ever.
msiexec() {
    local status=0 began=$SECONDS
    timeout -k 10 300 wine msiexec "$@" /qn || status=$?
    end_wineserver
    say "msiexec $1: status $status, $((SECONDS - began)) s"
    return "$status"
}

# What one install of the MSI whose file is $1 leaves: the checks named at the top.
check_installed() {
    local wanted_version code entries
    wanted_version=$(product_version "$1")
    code=$(product_code "$1")
    listing "$folder" >"$tmp/installed.list" || fail "no folder $folder"
    diff "$tmp/zip.list" "$tmp/installed.list" >&2 ||
        fail "Program Files\\Velquira does not hold the zip's files, once (< zip, > installed)"

    # Workaround, seen with Wine 8.0 and 10.0: its msiexec puts a per-machine package's
    # ProgramMenuFolder in the user's Start menu, not the all-users one as Windows does; accepted
    # there too, and still only one entry.
    local shortcuts=()
    [ -f "$common_menu/$name.lnk" ] && shortcuts+=("$common_menu/$name.lnk")
    [ -f "$user_menu/$name.lnk" ] && shortcuts+=("$user_menu/$name.lnk")
    [ ${#shortcuts[@]} -eq 1 ] || fail "${#shortcuts[@]} Start-menu entries named $name, not 1"
    strings -a "${shortcuts[0]}" | grep -q -F 'C:\Program Files\Velquira\Velquira.exe' ||
        fail "the Start-menu entry does not start C:\\Program Files\\Velquira\\Velquira.exe"

    entries=$(values "$uninstall\\" | grep -c -x -F "DisplayName=$name") || true
    [ "$entries" -eq 1 ] || fail "$entries entries named $name under Uninstall, not 1"
    values "$uninstall\\$code" >"$tmp/entry"
    local wanted
    for wanted in "DisplayName=$name" "DisplayVersion=$wanted_version" "Publisher=Velquira" \
        "HelpLink=https://www.velquira.example/" "URLInfoAbout=https://www.velquira.example/" \
        "NoModify=dword:00000001" "NoRepair=dword:00000001"; do
        grep -q -x -F "$wanted" "$tmp/entry" || fail "the Apps entry $code has no $wanted"
    done
    # The icon the Apps list shows, from ARPPRODUCTICON: the program's own .ico, kept by Windows
    # Installer in its folder for as long as the product is installed.
    local icon
    icon=$(values "Classes\\Installer\\Products\\$(packed "$code")" |
        sed -n 's/^ProductIcon=//p' | sed 's/\\\\/\\/g')
    [ -n "$icon" ] || fail "the product $code has no ProductIcon: its Apps entry shows none"
    cmp -s "$(winepath -u "$icon")" "$root/resources/velquira.ico" ||
        fail "the Apps entry's icon $icon is not the program's"
}

# A GUID as Windows Installer spells it in the registry: each of its first three groups
# reversed, then each byte of the rest with its two digits swapped.
packed() {
    local hex=${1//[\{\}-]/} out="" i
    out+=$(rev <<<"${hex:0:8}")$(rev <<<"${hex:8:4}")$(rev <<<"${hex:12:4}")
    for ((i = 16; i < 32; i += 2)); do out+=${hex:i+1:1}${hex:i:1}; done
    printf '%s' "$out"
}

say "installing $(basename "$msi") with msiexec /i /qn"
msiexec /i "$(windows_path "$msi")" || fail "msiexec /i ended with status $?"
check_installed "$msi"
start_program "$folder/Velquira.exe"
wait_for_main_window
stop_program
# Everything the program left running in the prefix goes too, or the next install's wait for the
# prefix to be idle would wait for it.
timeout 30 wineserver -k 2>/dev/null || true
say "installed; the program shows its main window"
if [ -n "$shots" ]; then
    shoot_apps "$shots/msi-apps.png"
    timeout 30 wineserver -k 2>/dev/null || true
fi

say "installing it again"
msiexec /i "$(windows_path "$msi")" || fail "msiexec /i a second time ended with status $?"
check_installed "$msi"

# (A signature may carry the time it was made: signed packages are compared by tools/reproduce.sh,
# unsigned.)
if [ -z "${VELQUIRA_SIGN_P12:-}" ]; then
    cmp "$msi" "$rebuilt" >&2 || fail "a rebuild of $(basename "$msi") is not the same file"
fi

say "installing $later_version over it"
msiexec /i "$(windows_path "$later")" || fail "msiexec /i of $later_version ended with status $?"
check_installed "$later"


# While the program runs, neither an upgrade nor a removal goes ahead: msiexec ends with an error,
# and the copy, its entry and its version are as they were.
# (Each msiexec run ends the program with the prefix's processes: it is started again.)
say "upgrading to $latest_version and removing it while the program runs: both refused"
start_program "$folder/Velquira.exe"
wait_for_main_window
if msiexec /i "$(windows_path "$latest")"; then fail "the MSI upgraded the program as it ran"; fi
stop_program
check_installed "$later"
start_program "$folder/Velquira.exe"
wait_for_main_window
if msiexec /x "$(windows_path "$later")"; then fail "the MSI removed the program as it ran"; fi
stop_program
check_installed "$later"

# An older version over the newer one an upgrade installed: refused, the newer one as it was;
# and so is the installer.
say "installing $earlier_version over $later_version: refused"
if msiexec /i "$(windows_path "$earlier")"; then fail "an older version installed over a newer one"; fi
check_installed "$later"
# The installer does not install beside or over the MSI's copy: status 2, and nothing changed.
say "running the installer over the MSI's copy: refused"
status=0
timeout -k 10 300 wine "$(windows_path "$installer")" /S || status=$?
end_wineserver
[ "$status" -eq 2 ] || fail "the installer over the MSI's copy ended with status $status, not 2"
check_installed "$later"
[ -z "$(values "$uninstall\\Velquira")" ] || fail "the installer made an entry of its own"
# What a user who double-clicks the installer is told there, and what msiexec says over the
# installer's copy (below), in Spanish, as on the Windows these are for.
shoot_box() {
    (exec env LC_ALL=es_ES.UTF-8 timeout -k 5 120 wine "$@" </dev/null >>"$program_log" 2>&1) &
    program_pid=$!
    wait_for_colours 20
    sleep 2
    shoot "$shot"
    # Its OK, for it to end as a user ends it, taking its temporary files away.
    xdotool mousemove 640 512 key Return
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    stop_program
    end_wineserver
}
if [ -n "$shots" ]; then
    shot=$shots/installer-over-msi.png shoot_box "$(windows_path "$installer")"
fi

say "removing it with msiexec /x /qn"
msiexec /x "$(windows_path "$later")" || fail "msiexec /x ended with status $?"
prefix_state >"$tmp/after"
if ! diff "$tmp/before" "$tmp/after" >"$tmp/left"; then
    echo "the removal left behind (> added, < taken away):" >&2
    cat "$tmp/left" >&2
    exit 1
fi
codes=$upgrade_code\|$(packed "$upgrade_code")
for package in "$msi" "$rebuilt" "$earlier" "$later" "$latest"; do
    codes+=\|$(product_code "$package")\|$(packed "$(product_code "$package")")
done
codes=${codes//[\{\}]/}
if grep -i -n -E "velquira|mide tu nivel|$codes" "$WINEPREFIX"/*.reg >&2; then
    fail "the removal left the registry entries above"
fi

# Nor does the MSI install beside or over the installer's copy, for all users or for the user
# alone: an error, the installer's copy as it was, and no entry of the MSI's.
check=$(windows_path "$build/installation_check.exe")
installation_check() { timeout -k 10 120 wine "$check" "$@" | tr -d '\r'; }
for mode in AllUsers CurrentUser; do
    say "installing the MSI over the installer's copy (/$mode): refused"
    timeout -k 10 300 wine "$(windows_path "$installer")" /S /$mode
    option=()
    [ "$mode" = AllUsers ] || option=(--current-user)
    installation_check installed "${option[@]}" >"$tmp/setup" || fail "the installer did not install (above)"
    if msiexec /i "$(windows_path "$msi")"; then fail "the MSI installed over the installer's copy"; fi
    if [ -n "$shots" ] && [ "$mode" = AllUsers ]; then
        shot=$shots/msi-over-installer.png shoot_box msiexec /i "$(windows_path "$msi")"
    fi
    installation_check installed "${option[@]}" | diff "$tmp/setup" - >&2 ||
        fail "the MSI changed the installer's copy (above)"
    [ -z "$(values "$uninstall\\$(product_code "$msi")")" ] || fail "the MSI made an entry beside it"
    installation_check uninstall "${option[@]}" || fail "the installer's copy was not removed"
    # The uninstaller's own file and its folder go a moment after it has ended, taken away by a
    # copy of it (docs/windows-installers.md): within seconds.
    gone=$(winepath -u "$(head -n 1 "$tmp/setup")")
    for _ in $(seq 100); do
        [ -e "${gone%/*}" ] || break
        sleep 0.1
    done
    installation_check removed || fail "the installer's copy left what it should take away (above)"
    end_wineserver
done
if grep -i -n -E "velquira|mide tu nivel" "$WINEPREFIX"/*.reg >&2; then
    fail "the installer's copies left the registry entries above"
fi
say "the MSI installed twice, rebuilt the same, replaced by a later version, an older one refused,"
say "and removed with nothing left; neither it nor the installer installed over the other's copy,"
say "and it changed nothing while the program ran: $((SECONDS - start)) s"
