# shellcheck shell=bash
# What the tests on a real desktop share, sourced first: they are skipped (status 77) where a tool
# they need is missing; a folder of their own in $work; the processes they start, listed in
# $pids, and their X server ended when they exit; the main window's title, and failures said and
# counted; waiting for a condition, and the round of keys typed at the program on Wayland.
#   source tests/desktop.sh TOOL...

for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
        echo "no $tool here: skipped"
        exit 77
    fi
done

# libxkbcommon-x11 strndup()s the keymap's names out of the X server's replies with a length
# that runs past the end of the reply, which ASan's strict string checks report; the copy stops
# at the name's end all the same. The sanitizer build checks the program, so that check is off.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"

# shellcheck source=tools/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/xvfb.sh"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    velquira_stop_xvfb
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The main window's title, by which the tests find it.
title="Mide tu nivel de Stress"
# fail WHAT: says what did not hold, after $fail_prefix if a test sets one, and counts it in
# $failures.
failures=0
fail_prefix=""
fail() {
    echo "FAIL ${fail_prefix:+$fail_prefix: }$*" >&2
    failures=$((failures + 1))
}
# on_wayland LOG: the program's Wayland log (WAYLAND_DEBUG=1) has given the main window its title.
on_wayland() { grep -qF "set_title(\"$title\")" "$1"; }

# waitfor SECONDS COMMAND...: true once COMMAND succeeds, false if it has not by then.
waitfor() {
    local tries=$(($1 * 20))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
count() { # count PATTERN FILE: the lines of FILE that match
    grep -c -- "$1" "$2" 2>/dev/null || true
}
# entered LOG N: the keyboard has entered a window of the program N times so far, as the
# program's Wayland log (WAYLAND_DEBUG=1) in LOG tells (libwayland 1.23, Debian 13's, writes an
# object as wl_keyboard#16, the one before as wl_keyboard@16).
entered() { [ "$(count 'wl_keyboard[@#][0-9]*\.enter(' "$1")" -ge "$2" ]; }

# typed_about_round LOG KEYBOARD PID [SETTLE]: with the program PID on Wayland, its Wayland log in
# LOG, types at it on the X display KEYBOARD: Alt+A once its main window has the keyboard (SETTLE
# seconds after, none unless given), Return once the About box has it, Alt+C once the main window
# has it again, and waits for the program to end. Sets step to the first of these that did not
# happen, or empty when all did.
# shellcheck disable=SC2034 # step is the caller's
typed_about_round() {
    local log=$1 keyboard=$2 pid=$3 settle=${4:-0}
    step="the main window has the keyboard"
    waitfor 10 entered "$log" 1 || return 0
    sleep "$settle"
    DISPLAY=$keyboard xdotool key alt+a
    step="the About box has the keyboard"
    waitfor 10 entered "$log" 2 || return 0
    DISPLAY=$keyboard xdotool key Return
    step="the main window has the keyboard again"
    waitfor 10 entered "$log" 3 || return 0
    DISPLAY=$keyboard xdotool key alt+c
    step="the first Alt+C ends the program"
    # shellcheck disable=SC2016 # expanded afresh at each try
    waitfor 5 eval '! kill -0 "$pid" 2>/dev/null' && step=""
    return 0
}
