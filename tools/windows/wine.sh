# shellcheck shell=bash
# What the Wine jobs share: a prefix of their own, a private X server, starting Velquira.exe as a
# user would and seeing its main window. Sourced by tools/windows/test.sh and
# tools/windows/screenshots.sh after they cd to the checkout.

source ./tools/xvfb.sh

export WINEARCH=win64 WINEDEBUG=-all
# No prompt for Mono or Gecko, no menu entries or file associations on this machine's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Makes the prefix WINEPREFIX names, unless it is already there and whole. One virtual desktop
# holds every window: Qt on the native platform then finds a window manager's answers at once
# instead of waiting for them on every window it shows.
make_prefix() {
    [ -f "$WINEPREFIX/velquira-ready" ] && return 0
    say "making a Wine prefix in $(realpath --relative-to="$PWD" "$WINEPREFIX")"
    rm -rf "$WINEPREFIX"
    timeout -k 10 300 wineboot --init
    local reg
    reg=$(mktemp /tmp/velquira-desktop.XXXXXX.reg)
    cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1280x1024"
REG
    timeout -k 10 120 wine regedit /S "$(windows_path "$reg")"
    rm -f "$reg"
    timeout -k 10 120 wineserver -w
    touch "$WINEPREFIX/velquira-ready"
}

# Ends the wineserver of every prefix this run used, and the X server.
wine_prefixes=()
finish_wine() {
    local prefix
    for prefix in "${wine_prefixes[@]}"; do
        WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null || true
    done
    velquira_stop_xvfb
}

# The start of a Wine job: a temporary folder in $tmp, a private X server, and both ended with every
# prefix's wineserver when the script exits. Programs started later log to $program_log.
begin_wine_job() {
    tmp=$(mktemp -d)
    trap 'finish_wine; rm -rf "$tmp"' EXIT
    velquira_start_xvfb
    program_log=$tmp/program.log
}

# Starts a program as a double click would: from its own folder, with nothing else on the path
# and no Qt setting, on the native platform. Its output goes to $program_log.
program_pid=""
program_log=""
start_program() {
    local exe=$1
    program_log=${program_log:-$(mktemp /tmp/velquira-program.XXXXXX.log)}
    (cd "$(dirname "$exe")" && exec env -u WINEPATH timeout -k 5 300 wine "$(basename "$exe")" \
        </dev/null >>"$program_log" 2>&1) &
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
    local shot _
    shot=$(mktemp /tmp/velquira-screen.XXXXXX.png)
    for _ in $(seq 60); do
        kill -0 "$program_pid" 2>/dev/null || {
            echo "the program ended at once:" >&2
            cat "$program_log" >&2
            return 1
        }
        shoot "$shot"
        if awk -v s="$(black_share "$shot")" 'BEGIN { exit !(s > 0.01 && s < 0.5) }'; then
            rm -f "$shot"
            return 0
        fi
        sleep 0.5
    done
    rm -f "$shot"
    echo "the program shows no main window after 30 s" >&2
    return 1
}
