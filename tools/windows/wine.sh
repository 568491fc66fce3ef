# shellcheck shell=bash
# The opening every Wine job shares, and what it uses after: the packages, the build's outputs, a
# temporary folder and a private X server for the run, prefixes whose wineserver, services and
# desktop are started ahead of any test and ended with the run, and starting Velquira.exe as a user
# would and seeing its main window. Sourced by tools/windows/test.sh and
# tools/windows/screenshots.sh from the checkout once their arguments are checked; names the
# build's folder $build, its zip $zip and its installer $installer.

source ./tools/windows/packages.sh
velquira_windows_packages wine
source ./tools/setup.sh
source ./tools/xvfb.sh

build=$PWD/build-windows
# shellcheck disable=SC2034  # read by the scripts that source this one
zip=$(ls "$PWD"/dist/Velquira-*-win64.zip)
# shellcheck disable=SC2034
installer=$(ls "$PWD"/dist/Velquira-*-win64-setup.exe)

export WINEARCH=win64 WINEDEBUG=-all
# No prompt for Mono or Gecko, no menu entries or file associations on this machine's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Makes the prefix WINEPREFIX names, unless it is already there and whole, with its screen at $1
# dots per inch (96, 100 %, unless given; 120 is 125 %, 144 is 150 %). One virtual desktop holds every
# window: Qt on the native platform then finds a window manager's answers at once instead of
# waiting for them on every window it shows.
make_prefix() {
    # (one made by another Wine, as a checkout built before may hold, is made afresh)
    [ "$(cat "$WINEPREFIX/velquira-ready" 2>/dev/null)" = "$(wine --version)" ] && return 0
    say "making a Wine prefix in $(realpath --relative-to="$PWD" "$WINEPREFIX")"
    rm -rf "$WINEPREFIX"
    timeout -k 10 300 wineboot --init
    local reg
    reg=$(mktemp /tmp/velquira-desktop.XXXXXX.reg)
    cat >"$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="1280x1024"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf %08x "${1:-96}")
REG
    timeout -k 10 120 wine regedit /S "$(windows_path "$reg")"
    rm -f "$reg"
    end_wineserver
    wine --version >"$WINEPREFIX/velquira-ready"
}

# Workaround, seen with Wine 8.0 on a busy machine: waiting for the prefix's wineserver to end by
# itself (wineserver -w) can wait for ever; two explorer.exe /desktop stayed after the prefix was
# made, with no user left on their desktops, and the server waited for them. So this ends the
# server and every process still on it; the server writes the registry to the prefix's .reg files
# as it goes.
end_wineserver() {
    timeout -k 10 60 wineserver -k 2>/dev/null || true
    timeout -k 10 60 wineserver -w
}

# Uses the prefix in the folder $1 from now on: ends the one used before, makes this one if it
# is not whole (anew with --fresh; its screen at N dots per inch with --dpi=N, 96 otherwise), and
# starts it.
wine_prefixes=()
use_prefix() {
    local option dpi=96
    [ -z "${WINEPREFIX:-}" ] || stop_prefix
    export WINEPREFIX=$1
    wine_prefixes+=("$WINEPREFIX")
    for option in "${@:2}"; do
        case $option in
        --fresh) rm -rf "$WINEPREFIX" ;;
        --dpi=*) dpi=${option#--dpi=} ;;
        esac
    done
    make_prefix "$dpi"
    start_prefix
}

# Starts the prefix's wineserver, its services (wineboot) and its desktop, with their output in
# $tmp/wine.log. Started from a test instead, they would keep that test's output pipes open for as
# long as they run, and CTest, which waits for those pipes to close, would wait for ever. The
# desktop's explorer.exe is started here and waited for, as long as it takes, until its window is
# on the X screen: a program that finds no desktop starts explorer.exe itself but waits for it
# ten seconds at most (Wine 8.0), and on a busy machine that is too short. The desktop is then held
# by desktop_holder.exe, which says when it is up: every window test finds it there, and none of
# them starts or ends it.
holder_pid=""
start_prefix() {
    local log=$tmp/wine.log _
    timeout -k 10 60 wineserver </dev/null >>"$log" 2>&1
    timeout -k 10 300 wine wineboot </dev/null >>"$log" 2>&1
    (exec wine explorer.exe /desktop=Default,1280x1024 </dev/null >>"$log" 2>&1) &
    # Each search is bounded: one was seen to wait for ever for the X server's answer on a busy
    # machine (xdotool 1:3.20160805.1-5), with the desktop's window already there.
    for _ in $(seq 1200); do
        timeout -k 1 5 xdotool search --name '^Wine Desktop$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    : >"$tmp/holder.out"
    (exec wine "$build/desktop_holder.exe" </dev/null >"$tmp/holder.out" 2>>"$log") &
    holder_pid=$!
    for _ in $(seq 1300); do
        grep -q '^desktop up' "$tmp/holder.out" && return 0
        kill -0 "$holder_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$log" >&2
    echo "Wine's desktop did not come up in $(realpath --relative-to="$PWD" "$WINEPREFIX")" >&2
    exit 1
}

# Ends what start_prefix started, and whatever else still runs on the prefix.
stop_prefix() {
    if [ -n "$holder_pid" ]; then
        kill "$holder_pid" 2>/dev/null || true
        wait "$holder_pid" 2>/dev/null || true
        holder_pid=""
    fi
    end_wineserver
}

# Ends the wineserver of every prefix this run used, and the X server.
finish_wine() {
    local prefix
    [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true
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

# Waits, 30 s at most, until the screen shows more than $1 colours: Wine's empty desktop is one
# colour, and a window brings many of its own.
wait_for_colours() {
    local _
    for _ in $(seq 60); do
        sleep 0.5
        shoot "$tmp/screen.png"
        [ "$(convert "$tmp/screen.png" -format '%k' info:)" -gt "$1" ] && return 0
    done
    return 0 # the shot that follows shows what is there
}

# Shows Wine's "Add/Remove Programs", drawn with every installed program's icon, and saves a
# screenshot of it in the file $1.
shoot_apps() {
    (exec timeout -k 5 60 wine control appwiz.cpl </dev/null >>"$program_log" 2>&1) &
    program_pid=$!
    wait_for_colours 20
    sleep 2
    shoot "$1"
    stop_program
}
