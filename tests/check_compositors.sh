#!/usr/bin/env bash
# The program under the Wayland compositors people run, GNOME's mutter and KDE's kwin, each
# headless on one virtual monitor, with XWayland beside it, as a user's session has them:
#  1. X through XWayland: with nothing chosen the program runs on X; the windows centred, boxes
#     over their window, the menu under its entry (desktop_test); About, OK, Alt+C typed at it
#     end the program the first time, round after round.
#  2. Native Wayland, chosen by the user: the program shows its main window there and ends when
#     asked to; where its windows go is the compositor's to say.
#  3. Native Wayland, typed at: the headless compositors take no keys from outside, so a second
#     one runs nested in a private Xvfb, which carries its output and the keys xdotool types.
#     About, OK, Alt+C: the Alt+C ends the program the first time, round after round.
#  4. A scaled output: a third one nested, its output at scale 2, with XWayland: with nothing
#     chosen the program takes Wayland, and draws at scale 2.
# On both paths, too: pages 1 to 3 by the keyboard and the result box closed with Return; the
# next Return on the page opens it again (the keyboard is back on the page).
#   check_compositors.sh mutter|kwin PROGRAM DESKTOP_TEST [ROUNDS]   (3 rounds unless told)
# The conditions handed to waitfor through eval are single-quoted on purpose: they are expanded
# afresh at each try.
# shellcheck disable=SC2016
set -euo pipefail
usage() { echo "usage: $0 mutter|kwin PROGRAM DESKTOP_TEST [ROUNDS]"; }
if [ $# -lt 3 ] || [ $# -gt 4 ]; then
    usage >&2
    exit 2
fi
compositor=$1
program=$(realpath "$2")
desktop_test=$(realpath "$3")
rounds=${4:-3}
case "$compositor" in
mutter) tools=(mutter) ;;
kwin) tools=(kwin_wayland) ;;
*) usage >&2; exit 2 ;;
esac
# shellcheck source=tests/desktop.sh
source "$(dirname "$0")/desktop.sh" "${tools[@]}" dbus-daemon xwininfo xdotool
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XAUTHORITY
mkdir -m 700 "$work/runtime" "$work/config" "$work/bin"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
fail_prefix=$compositor

# A session bus of the test's own: both compositors want one.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
waitfor 10 test -s "$work/bus" || { echo "no session bus" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# The X displays the compositor's XWayland takes: their lock files and sockets are removed once
# it is gone, should it leave them behind.
xdisplays=()
remove_locks() {
    local n
    for n in "${xdisplays[@]}"; do
        [ -e "/tmp/.X$n-lock" ] && ! kill -0 "$(tr -d ' ' <"/tmp/.X$n-lock")" 2>/dev/null &&
            rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
    done
    return 0
}
# An X server in another mount namespace (a container, a chroot) may hold a display's abstract
# socket with no lock file in this /tmp; a compositor that chose that number by the lock files
# alone would start an XWayland that cannot listen, and the clients would reach the other server.
# Such numbers are held here with lock files of this script's own until the compositor has chosen.
reserved=()
reserve_busy_displays() {
    local n
    while read -r n; do
        if [ ! -e "/tmp/.X$n-lock" ] && printf '%10d\n' $$ >"/tmp/.X$n-lock.$$" &&
            ln "/tmp/.X$n-lock.$$" "/tmp/.X$n-lock" 2>/dev/null; then
            reserved+=("$n")
        fi
        rm -f "/tmp/.X$n-lock.$$"
    done < <(grep -o '@/tmp/.X11-unix/X[0-9]*' /proc/net/unix | sed 's/.*X//' | sort -un)
}
release_displays() {
    local n
    for n in "${reserved[@]}"; do rm -f "/tmp/.X$n-lock"; done
    reserved=()
}
trap 'cleanup; release_displays; remove_locks' EXIT
reserve_busy_displays

socket=velquira-$compositor-$$
compositor_log="$work/$compositor.log"
case "$compositor" in
mutter)
    mutter --headless --wayland --virtual-monitor 1280x1024 --wayland-display="$socket" \
        >"$compositor_log" 2>&1 &
    pids+=($!)
    waitfor 20 grep -qs "Using public X11 display" "$compositor_log" || {
        cat "$compositor_log" >&2
        exit 1
    }
    mapfile -t xdisplays < <(sed -n 's/.*X11 display :\([0-9]*\), (using :\([0-9]*\).*/\1\n\2/p' \
        "$compositor_log")
    DISPLAY=":${xdisplays[0]}"
    XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n1)
    frames=1
    ;;
kwin)
    # kwin_wayland carries a file capability that a container may refuse; a copy without it
    # runs, under the same name. Its screen locker would lock the idle session after minutes.
    cp /usr/bin/kwin_wayland "$work/bin/kwin_wayland"
    printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"
    # The session kwin starts writes down the displays kwin gives it, then waits.
    printf '#!/bin/sh\nenv > "%s"\nexec sleep 3600\n' "$work/session.env.part" >"$work/session"
    chmod +x "$work/session"
    "$work/bin/kwin_wayland" --virtual --xwayland --socket "$socket" --width 1280 --height 1024 \
        --no-lockscreen --no-global-shortcuts --exit-with-session "$work/session" \
        >"$compositor_log" 2>&1 &
    pids+=($!)
    waitfor 20 test -s "$work/session.env.part" || { cat "$compositor_log" >&2; exit 1; }
    DISPLAY=$(sed -n 's/^DISPLAY=//p' "$work/session.env.part")
    XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$work/session.env.part")
    xdisplays=("${DISPLAY#:}")
    # Without its decoration plugin (another package) kwin draws no frames round X windows.
    frames=0
    ;;
esac
release_displays
export DISPLAY
[ -n "$XAUTHORITY" ] && export XAUTHORITY
echo "$compositor up: Wayland $socket, XWayland $DISPLAY"

on_x() { xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; }

# --- 1. X through XWayland -------------------------------------------------------------------
run="$work/run.log"
WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=1 "$program" >/dev/null 2>"$run" &
app=$!
if waitfor 10 eval 'on_x || on_wayland "$run"' && on_x; then
    echo "ok   nothing chosen: on X"
else
    fail "nothing chosen: the main window is not on X"
fi
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
waitfor 5 eval '! on_x' || true

if WAYLAND_DISPLAY=$socket VELQUIRA_MONITORS=1 VELQUIRA_FRAMES=$frames QT_QPA_PLATFORM=xcb \
    timeout 120 "$desktop_test" >"$work/desktop.log" 2>&1; then
    echo "ok   $(grep '^Totals' "$work/desktop.log")"
else
    fail "desktop_test on XWayland:"
    grep -E '^(FAIL|   Loc|Totals)' "$work/desktop.log" >&2 || cat "$work/desktop.log" >&2
fi

# The windows of the program on the X display, as xdotool finds them.
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
# start_on_x: starts the program, as app, on the Wayland session, where it takes X; true once its
# main window is there and has the keyboard. Sets step to what did not happen.
start_on_x() {
    WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland "$program" >/dev/null 2>"$run" &
    app=$!
    step="the main window is on X"
    waitfor 10 eval '[ "$(windows_of $app)" -ge 1 ]' || return 1
    main=$(xdotool search --onlyvisible --pid "$app" | head -n1)
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
}
for round in $(seq "$rounds"); do
    if start_on_x; then
        xdotool key alt+a
        step="About opens"
        if waitfor 10 eval '[ "$(windows_of $app)" -ge 2 ]'; then
            sleep 0.2
            xdotool key Return
            step="OK closes it"
            if waitfor 10 eval '[ "$(windows_of $app)" -eq 1 ]'; then
                sleep 0.2
                xdotool key alt+c
                step="the first Alt+C ends the program"
                waitfor 5 eval '! kill -0 $app 2>/dev/null' && step=""
            fi
        fi
    fi
    if [ -n "$step" ]; then
        fail "X round $round: not so: $step"
        kill -9 "$app" 2>/dev/null || true
    fi
    wait "$app" 2>/dev/null || true
done
[ "$failures" -eq 0 ] && echo "ok   $rounds rounds of About, OK, Alt+C on XWayland: each ended at once"

# press KEY UNTIL...: types KEY, then waits until the condition holds; false if it does not.
press() {
    local key=$1
    shift
    sleep 0.2
    xdotool key "$key"
    waitfor 10 "$@"
}
# walk_to_the_result_box TYPE TAB: pages 1 to 3 by the keyboard, then the result box twice, each
# closed with Return. TYPE KEY N types KEY and waits for what the walk's Nth key does, TAB KEY types
# a key without waiting. Sets step to the first key that did not do its part, or empty when all
# did.
walk_to_the_result_box() {
    local type=$1 tab=$2
    step="Alt+R opens page 1" && "$type" alt+r 1 &&
        step="Shift+Tab, Return opens page 2" && sleep 0.3 && "$tab" shift+Tab &&
        "$type" Return 2 &&
        step="Return opens page 3" && "$type" Return 3 &&
        step="Return opens the result box" && "$type" Return 4 &&
        step="Return closes it" && "$type" Return 5 &&
        step="Return on Resultados opens it again" && "$type" Return 6 && step=""
    return 0  # what failed is in step
}
# walk_reported WHERE: says how the walk went, and ends the program.
walk_reported() {
    if [ -n "$step" ]; then
        fail "$1, the keyboard after the result box: not so: $step"
    else
        echo "ok   $1: after the result box closed with Return, Return on the page opens it again"
    fi
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
}
# On X the walk's keys leave 1, 2, 3 windows, the box makes 4, closed 3, open again 4.
x_typed() {
    local after=(0 1 2 3 4 3 4)
    press "$1" eval '[ "$(windows_of $app)" -eq '"${after[$2]}"' ]' &&
        { [ "$2" -ne 1 ] || xwininfo -root -tree | grep -qF "(Pag.1)"; }
}
x_key() { xdotool key "$1"; }
# Pages 1 to 3 by the keyboard, then the result box twice, each closed with Return: once the box
# is gone, the keyboard is back on Resultados.
if start_on_x; then
    walk_to_the_result_box x_typed x_key
fi
walk_reported X

# --- 2. Native Wayland -----------------------------------------------------------------------
WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    "$program" >/dev/null 2>"$run" &
app=$!
if waitfor 10 on_wayland "$run" && ! on_x; then
    echo "ok   Wayland chosen: on Wayland"
else
    fail "Wayland chosen: the main window is not on Wayland"
fi
kill "$app" 2>/dev/null || true
waitfor 5 eval '! kill -0 $app 2>/dev/null' || { fail "Wayland: the program did not end when asked"; kill -9 "$app"; }
wait "$app" 2>/dev/null || true

# --- 3. Native Wayland, typed at -------------------------------------------------------------
velquira_xvfb_options=(-screen 0 1400x1100x24)
x_of_wayland=$DISPLAY
velquira_start_xvfb
keyboard=$DISPLAY
typed=velquira-$compositor-$$-typed
case "$compositor" in
mutter)
    mutter --nested --wayland --no-x11 --wayland-display="$typed" >"$work/typed.log" 2>&1 &
    ;;
kwin)
    "$work/bin/kwin_wayland" --x11-display "$keyboard" --socket "$typed" --width 1280 \
        --height 1024 --no-lockscreen --no-global-shortcuts >"$work/typed.log" 2>&1 &
    ;;
esac
pids+=($!)
waitfor 10 test -S "$XDG_RUNTIME_DIR/$typed" || { cat "$work/typed.log" >&2; exit 1; }
DISPLAY=$x_of_wayland  # the program sees Wayland only: the X display named is the other one
# The pointer rests over the nested compositor's window before anything is typed: with no window
# manager on the X server, the keyboard goes where the pointer is, and a key typed in the same
# breath as the move may reach the root window instead.
DISPLAY=$keyboard xdotool mousemove 640 500
sleep 0.2
typed_failures=$failures
for round in $(seq "$rounds"); do
    log="$work/typed$round.log"
    env -u DISPLAY WAYLAND_DISPLAY="$typed" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" \
        >/dev/null 2>"$log" &
    app=$!
    typed_about_round "$log" "$keyboard" "$app" 0.2
    if [ -n "$step" ]; then
        fail "Wayland round $round: not so: $step"
        kill -9 "$app" 2>/dev/null || true
    fi
    wait "$app" 2>/dev/null || true
done
[ "$failures" -eq "$typed_failures" ] &&
    echo "ok   $rounds rounds of About, OK, Alt+C on Wayland alone: each ended at once"

# The same walk to the result box and back as on X; here each window that takes the keyboard
# counts once more.
log="$work/typed-result.log"
env -u DISPLAY WAYLAND_DISPLAY="$typed" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" \
    >/dev/null 2>"$log" &
app=$!
wayland_key() { DISPLAY=$keyboard xdotool key "$1"; }
wayland_typed() {
    sleep 0.2
    wayland_key "$1"
    waitfor 10 entered "$log" $(($2 + 1))
}
step="the main window has the keyboard"
if waitfor 10 entered "$log" 1; then
    DISPLAY=$keyboard xdotool mousemove 640 500
    walk_to_the_result_box wayland_typed wayland_key
fi
walk_reported Wayland

# --- 4. A scaled output ----------------------------------------------------------------------
# The compositor nested once more, its output at scale 2, with XWayland beside it: with nothing
# chosen the program takes Wayland, where Qt draws at the scale (desktop@sway compares the
# pictures), not X, where kwin would enlarge it and mutter show it at half the size.
scaled=velquira-$compositor-$$-scaled
scaled_log="$work/scaled.log"
reserve_busy_displays
case "$compositor" in
mutter)
    DISPLAY=$keyboard MUTTER_DEBUG_DUMMY_MONITOR_SCALES=2 mutter --nested --wayland \
        --wayland-display="$scaled" >"$scaled_log" 2>&1 &
    pids+=($!)
    waitfor 20 grep -qs "Using public X11 display" "$scaled_log" || { cat "$scaled_log" >&2; exit 1; }
    mapfile -t numbers < <(sed -n 's/.*X11 display :\([0-9]*\), (using :\([0-9]*\).*/\1\n\2/p' \
        "$scaled_log")
    xdisplays+=("${numbers[@]}")
    scaled_x=":${numbers[0]}"
    # (the headless mutter's is there too)
    scaled_auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' \
        ! -path "$XAUTHORITY" | head -n1)
    ;;
kwin)
    printf '#!/bin/sh\nenv > "%s"\nexec sleep 3600\n' "$work/scaled.env.part" >"$work/scaled-session"
    chmod +x "$work/scaled-session"
    "$work/bin/kwin_wayland" --x11-display "$keyboard" --socket "$scaled" --width 1280 \
        --height 1024 --scale 2 --xwayland --no-lockscreen --no-global-shortcuts \
        --exit-with-session "$work/scaled-session" >"$scaled_log" 2>&1 &
    pids+=($!)
    waitfor 20 test -s "$work/scaled.env.part" || { cat "$scaled_log" >&2; exit 1; }
    scaled_x=$(sed -n 's/^DISPLAY=//p' "$work/scaled.env.part")
    scaled_auth=$(sed -n 's/^XAUTHORITY=//p' "$work/scaled.env.part")
    xdisplays+=("${scaled_x#:}")
    ;;
esac
release_displays
on_scaled_x() {
    XAUTHORITY=$scaled_auth xwininfo -display "$scaled_x" -root -tree 2>/dev/null |
        grep -qF "\"$title\""
}
# start_scaled ARGS...: the program on the scaled session, as app, its Wayland log in run; true
# once its main window is on X or on Wayland.
start_scaled() {
    WAYLAND_DISPLAY=$scaled DISPLAY=$scaled_x XAUTHORITY=$scaled_auth XDG_SESSION_TYPE=wayland \
        WAYLAND_DEBUG=1 "$program" "$@" >/dev/null 2>"$run" &
    app=$!
    waitfor 10 eval 'on_scaled_x || on_wayland "$run"'
}
stop_scaled() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
}
# Drawn at scale 2 as Qt tells the compositor: a buffer of scale 2 (Qt 6.4), or the fractional
# scale 2 (240/120) the compositor offers, which a newer Qt draws at.
drawn_at_2() { grep -q -e 'set_buffer_scale(2)' -e 'preferred_scale(240)' "$run"; }
# The compositor's output, as it announces it to a client on Wayland (libwayland 1.23 writes an
# object as wl_output#4, the one before as wl_output@4): where this compositor does not take the
# scale asked for, there is nothing to try.
start_scaled -platform wayland || true
if ! grep -q 'wl_output[@#][0-9]*\.scale(2)' "$run"; then
    stop_scaled
    echo "skip output at scale 2: this $compositor does not scale its nested output"
else
    stop_scaled
    start_scaled || true
    if on_wayland "$run" && ! on_scaled_x && drawn_at_2; then
        echo "ok   output at scale 2, nothing chosen: on Wayland, drawn at scale 2"
    elif on_scaled_x; then
        fail "output at scale 2, nothing chosen: the main window is on X, enlarged there"
    else
        fail "output at scale 2, nothing chosen: on Wayland, but not drawn at scale 2:"
        grep -E 'scale|set_title' "$run" | head -n 20 >&2 || true
    fi
    stop_scaled
fi
if [ "$failures" -ne 0 ]; then
    echo "--- what $compositor said:" >&2
    grep -v -e '^$' -e 'mutter-WARNING' "$compositor_log" | tail -n 30 >&2 || true
fi
[ "$failures" -eq 0 ]
