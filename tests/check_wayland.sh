#!/usr/bin/env bash
# The program on a Wayland desktop, under Debian's weston, as a user starts it.
#  1. A headless weston that also offers XWayland: with no platform chosen the program runs on
#     the X display, where its windows can be placed; a platform the user names is kept; with the
#     X display dead it still starts, natively, and says nothing of the dead display; no start
#     writes anything on standard error.
#  2. Wayland alone. Weston's headless backend has no keyboard, so here weston runs on its X11
#     backend inside a private Xvfb, which carries nothing but weston's output and the keys
#     xdotool types; the program sees Wayland only. About, OK, Alt+C: the Alt+C ends the program
#     the first time and the process really ends, in every round. The program runs on one CPU,
#     at a lower priority than a busy loop that shares it: Qt's Wayland teardown hangs when one of
#     its threads is stopped between two steps, and so it is stopped there often.
#   check_wayland.sh PROGRAM [ROUNDS]   (6 rounds unless told)
# The conditions handed to waitfor through eval are single-quoted on purpose: they are expanded
# afresh at each try.
# shellcheck disable=SC2016
set -euo pipefail
program=$(realpath "$1")
rounds=${2:-6}
# shellcheck source=tests/desktop.sh
source "$(dirname "$0")/desktop.sh" weston Xvfb xdotool xwininfo
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
# A desktop session's locale is a UTF-8 one; under the bare C locale Qt (6.8, not 6.4) says on
# standard error that it has switched to C.UTF-8, which is Qt's word about the machine, not the
# program's.
export LC_ALL=C.UTF-8
on_x() { xwininfo -display "$1" -root -tree 2>/dev/null | grep -qF "\"$title\""; }

# --- 1. Headless weston with XWayland --------------------------------------------------------
# Weston puts XWayland's socket where every X server does, but unlike Xvfb does not make the
# folder on a machine that has never run one.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
# Named as the socket Qt and libwayland look for when WAYLAND_DISPLAY is unset; the runtime
# folder is this test's own.
socket=wayland-0
weston --backend=headless-backend.so --xwayland --socket="$socket" --width=1280 --height=1024 \
    --idle-time=0 --log="$work/headless.log" >"$work/headless.out" 2>&1 &
pids+=($!)
if ! waitfor 10 grep -qs "xserver listening on display" "$work/headless.log"; then
    cat "$work/headless.log" >&2
    echo "weston with XWayland did not start" >&2
    exit 1
fi
xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/headless.log")
absent=600
while [ -e "/tmp/.X$absent-lock" ] || [ -e "/tmp/.X11-unix/X$absent" ]; do absent=$((absent + 1)); done

# choice NAME EXPECTED ENV... -- ARGS...: where the main window shows up, on x or on wayland.
choice() {
    local name=$1 expected=$2
    shift 2
    local environment=()
    while [ "$1" != "--" ]; do environment+=("$1"); shift; done
    shift
    local log="$work/choice.log" got=none
    env WAYLAND_DEBUG=1 "${environment[@]}" "$program" "$@" >/dev/null 2>"$log" &
    local app=$!
    waitfor 10 eval 'on_x "$xwayland" || on_wayland "$log"' || true
    if on_x "$xwayland"; then got=x; elif on_wayland "$log"; then got=wayland; fi
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    waitfor 5 eval '! on_x "$xwayland"' || true
    if [ "$got" != "$expected" ]; then
        fail "$name: the main window is on $got, not on $expected; the program said:"
        grep -v '^\[' "$log" | tail -n 20 >&2 || true
    elif grep -v '^\[' "$log" >"$work/said"; then
        # Every start here is a normal one: nothing but libwayland's own log (WAYLAND_DEBUG,
        # its lines in brackets) may reach standard error.
        fail "$name: on $got, but the program wrote on standard error:"
        head -n 20 "$work/said" >&2
    else
        echo "ok   $name: on $got, nothing on standard error"
    fi
}

# Each way a Wayland session shows itself to Qt (the socket named, or only the session type
# with the socket where it is looked for by default), each with an X display beside it.
w=WAYLAND_DISPLAY=$socket
x=DISPLAY=$xwayland
#      what is tried                                expected  environment -- arguments
choice "XWayland offered, nothing chosen"           x         "$w" "$x" XDG_SESSION_TYPE=wayland --
choice "Wayland socket named, no session type"      x         "$w" "$x" --
choice "Wayland socket named, session type tty"     x         "$w" "$x" XDG_SESSION_TYPE=tty --
choice "Wayland socket named, session type x11"     x         "$w" "$x" XDG_SESSION_TYPE=x11 --
choice "session type wayland, socket by default"    x         "$x" XDG_SESSION_TYPE=wayland --
choice "on GNOME, nothing chosen"                   x         "$w" "$x" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME --
choice "XWayland offered, Wayland chosen"           wayland   "$w" "$x" QT_QPA_PLATFORM=wayland --
choice "XWayland offered, -platform wayland"        wayland   "$w" "$x" -- -platform wayland
choice "XWayland offered, X chosen"                 x         "$w" "$x" QT_QPA_PLATFORM=xcb --
choice "X display dead, Wayland answers"            wayland   "$w" DISPLAY=":$absent" --
choice "X display dead, socket by default"          wayland   DISPLAY=":$absent" XDG_SESSION_TYPE=wayland --
choice "Wayland only"                               wayland   "$w" --

# --- 2. Wayland alone, typed at --------------------------------------------------------------
velquira_xvfb_options=(-screen 0 1400x1100x24)
velquira_start_xvfb
keyboard=$DISPLAY
unset DISPLAY  # the program sees Wayland only
# Weston fades a closed window out and gives the keyboard to the next one only when the fade is
# over; the keys typed in between reach no window. Without the fade, a key the program loses is
# the program's fault.
printf '[shell]\nclose-animation=none\nstartup-animation=none\n' >"$work/weston.ini"
socket=velquira-startup-$$-typed
DISPLAY=$keyboard weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman \
    --socket="$socket" --width=1280 --height=1024 --idle-time=0 --log="$work/typed.log" \
    >"$work/typed.out" 2>&1 &
pids+=($!)
waitfor 10 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$work/typed.log" >&2; exit 1; }
waitfor 10 eval 'DISPLAY=$keyboard xdotool search --name "Weston Compositor" >/dev/null' || true
DISPLAY=$keyboard xdotool mousemove 640 1000

# Where the program runs crowded: a CPU it may use, taken by a busy loop that comes before it.
# Without the program's way out of Qt's teardown, about three rounds in four then hang (one in
# forty where the program has the machine to itself).
cpu=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*\([0-9]*\).*/\1/p' /proc/self/status)
taskset -c "$cpu" sh -c 'while :; do :; done' &
pids+=($!)
crowded=(taskset -c "$cpu" nice -n 10)

for round in $(seq "$rounds"); do
    log="$work/round$round.log"
    WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=1 "${crowded[@]}" "$program" >/dev/null 2>"$log" &
    app=$!
    typed_about_round "$log" "$keyboard" "$app"
    if [ -n "$step" ]; then
        fail "round $round: not so: $step"
        kill -9 "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
        continue
    fi
    status=0
    wait "$app" || status=$?
    if [ "$status" -ne 0 ]; then
        fail "round $round: status $status"
        grep -v '^\[' "$log" >&2 || true
    fi
done
[ "$failures" -eq 0 ] && echo "ok   $rounds rounds of About, OK, Alt+C on Wayland alone: each ended at once, status 0"
[ "$failures" -eq 0 ]
