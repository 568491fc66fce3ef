# shellcheck shell=bash
# What the tests on a real desktop share, sourced first: they are skipped (status 77) where a tool
# they need is missing; a folder of their own in $work; the processes they start, listed in
# $pids, and their X server ended when they exit.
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
