#!/usr/bin/env bash
# The program under sway, whose output is scaled, as a user's sway session with XWayland is. Sway
# runs on its X11 backend inside a private Xvfb, drawn by pixman, which carries its output and the
# keys xdotool types; the output is at scale 2.
#  1. Drawn at the scale: with nothing chosen the program runs natively on Wayland, and its main
#     window, as sway shows it (grim), is pixel for pixel the window drawn at scale 2, not the one
#     drawn at 1× and enlarged (drawn_at_scale). On X, chosen by the user, sway enlarges it, and
#     the same check says so: it tells one from the other.
#  2. A window asked for comes forward: the signs window, opened from the main window's menu,
#     then the main window brought to the front as a user does, then the signs window chosen again
#     from the menu: with `focus_on_window_activation focus` it comes forward with the keyboard
#     (Alt+C then closes it, not the program); with sway's default, `urgent`, it is marked urgent
#     and the keyboard stays. On Wayland and on X.
#   check_sway.sh PROGRAM DRAWN_AT_SCALE [PICTURES]   (PICTURES: a folder to keep sway's pictures in)
# The conditions handed to waitfor through eval are single-quoted on purpose: they are expanded
# afresh at each try.
# shellcheck disable=SC2016
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 PROGRAM DRAWN_AT_SCALE [PICTURES]" >&2
    exit 2
fi
program=$(realpath "$1")
drawn_at_scale=$(realpath "$2")
pictures=${3:-}
# shellcheck source=tests/desktop.sh
source "$(dirname "$0")/desktop.sh" sway swaymsg grim Xvfb xdotool
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
fail_prefix=sway

velquira_xvfb_options=(-screen 0 2600x2100x24)
velquira_start_xvfb
keyboard=$DISPLAY
unset DISPLAY
# Sway refuses to run as root (it could not give up root for good). As root it runs in a user
# namespace of its own, as an ordinary user who is root outside; where none may be made (in a
# chroot, say) the test is skipped.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(unshare --user --map-user=1000 --map-group=1000)
    if ! "${as_user[@]}" true 2>/dev/null; then
        echo "sway does not run as root, and no user namespace may be made here: skipped"
        exit 77
    fi
fi
cat >"$XDG_RUNTIME_DIR/sway.conf" <<'EOF'
output * resolution 2560x2048 scale 2
xwayland force
default_floating_border none
EOF
DISPLAY=$keyboard WLR_BACKENDS=x11 WLR_X11_OUTPUTS=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway -c "$XDG_RUNTIME_DIR/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
ipc() { find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n1; }
waitfor 20 eval '[ -n "$(ipc)" ]' || { tail -n 30 "$work/sway.log" >&2; exit 1; }
socket=$(ipc)
sm() { swaymsg -s "$socket" "$@"; }
# The Wayland socket and XWayland's display, as sway hands them to what it starts.
waitfor 20 eval 'sm "exec env > $XDG_RUNTIME_DIR/session.env.part && mv $XDG_RUNTIME_DIR/session.env.part $XDG_RUNTIME_DIR/session.env" >/dev/null &&
    waitfor 2 test -s "$XDG_RUNTIME_DIR/session.env" && grep -q "^DISPLAY=" "$XDG_RUNTIME_DIR/session.env"' ||
    { tail -n 30 "$work/sway.log" >&2; exit 1; }
WAYLAND_DISPLAY=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$XDG_RUNTIME_DIR/session.env")
x_display=$(sed -n 's/^DISPLAY=//p' "$XDG_RUNTIME_DIR/session.env")
export WAYLAND_DISPLAY
echo "sway up: Wayland $WAYLAND_DISPLAY, XWayland $x_display"
DISPLAY=$keyboard xdotool mousemove 1300 1050

# matches CRITERIA: true where some window matches sway's criteria.
matches() { sm "$1 nop" 2>/dev/null | grep -q '"success": true'; }
main="title=\"^$title\$\""
focused_main="[con_id=__focused__ $main]"
# The signs window: the program's window whose title is not the main window's.
signs_window() { echo "pid=$app title=\"^(?!$title\$)\""; }

# start PLATFORM: starts the program as a sway session starts it, the platform named (or none:
# ""), as app; true once its main window has the keyboard.
start() {
    local platform=()
    [ -z "$1" ] || platform=(-platform "$1")
    DISPLAY=$x_display XDG_SESSION_TYPE=wayland "$program" "${platform[@]}" >/dev/null \
        2>"$work/program.log" &
    app=$!
    waitfor 10 matches "$focused_main"
}
stop() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    waitfor 5 eval '! matches "[$main]"' || true
}
type_keys() {
    sleep 0.2
    DISPLAY=$keyboard xdotool key "$@"
}

# --- 1. Drawn at the scale ---------------------------------------------------------------------
# picture NAME: the main window moved to the output's top left corner, sway's picture of it.
picture() {
    sm "[$main] move position 0 0" >/dev/null
    sleep 0.5
    grim "$work/$1.png"
    [ -z "$pictures" ] || cp "$work/$1.png" "$pictures/"
}
# shell: how sway shows the main window: xdg_shell (Wayland) or xwayland.
shell() {
    local s
    for s in xdg_shell xwayland; do
        ! matches "[$main shell=\"$s\"]" || echo "$s"
    done
}
#     what is tried          platform  expected shell  drawn at scale 2
for row in "nothing chosen|         |xdg_shell       |yes" \
           "X chosen by the user|xcb|xwayland        |no"; do
    IFS='|' read -r name platform expected drawn <<<"$row"
    platform=${platform// /} expected=${expected// /} drawn=${drawn// /}
    if ! start "$platform"; then
        fail "$name: the main window does not have the keyboard"
        stop
        continue
    fi
    got=$(shell)
    picture "${platform:-native}"
    verdict=yes
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$drawn_at_scale" "$work/${platform:-native}.png" \
        >"$work/drawn.log" 2>&1 || verdict=no
    if [ "$got" != "$expected" ]; then
        fail "$name: shown by sway as $got, not $expected"
    elif [ "$verdict" != "$drawn" ]; then
        fail "$name: drawn at scale 2: $verdict, expected $drawn:"
        cat "$work/drawn.log" >&2
    else
        echo "ok   $name: $got, drawn at scale 2: $verdict ($(cut -d: -f2- "$work/drawn.log" | head -n1))"
    fi
    stop
done

# --- 2. A window asked for comes forward -------------------------------------------------------
# The signs window from the main window's menu: Alt+E, Return.
signs() { type_keys alt+e && type_keys Return; }
# The main window brought to the front as a user does, until it keeps the keyboard: Qt asks for
# a window it shows to be activated more than once, the last time once the window has the
# keyboard (Qt 6.4), and on Wayland the answer to such a request can come after the user has
# gone back to the main window.
main_to_front() {
    local _
    for _ in 1 2 3 4 5; do
        sm "[$main] focus" >/dev/null && waitfor 2 matches "$focused_main" && sleep 0.5 &&
            matches "$focused_main" && return 0
    done
    return 1
}
for platform in wayland xcb; do
    for policy in focus urgent; do
        where="$platform, focus_on_window_activation $policy"
        sm "focus_on_window_activation $policy" >/dev/null
        if ! start "$platform"; then
            fail "$where: the main window does not have the keyboard"
            stop
            continue
        fi
        step="the signs window opens with the keyboard" && signs &&
            waitfor 10 matches "[con_id=__focused__ $(signs_window)]" &&
            step="the main window brought to the front" && main_to_front &&
            step="the signs window asked for again" && signs && step=""
        if [ -z "$step" ] && [ "$policy" = focus ]; then
            step="the signs window comes forward with the keyboard" &&
                waitfor 10 matches "[con_id=__focused__ $(signs_window)]" &&
                step="Alt+C closes the signs window, not the program" && type_keys alt+c &&
                waitfor 10 matches "$focused_main" && sleep 0.3 && kill -0 "$app" && step=""
        elif [ -z "$step" ]; then
            step="the signs window is marked urgent" && waitfor 10 matches "[urgent=latest $(signs_window)]" &&
                step="the keyboard stays on the main window" && sleep 0.3 &&
                matches "$focused_main" && step=""
        fi
        if [ -n "$step" ]; then
            fail "$where: not so: $step"
        elif [ "$policy" = focus ]; then
            echo "ok   $where: the signs window asked for again comes forward with the keyboard"
        else
            echo "ok   $where: the signs window asked for again is marked urgent, the keyboard stays"
        fi
        stop
    done
done
if [ "$failures" -ne 0 ]; then
    echo "--- what sway said:" >&2
    grep -E 'ERROR' "$work/sway.log" | grep -v -e drm -e 'X11 error' | tail -n 20 >&2 || true
fi
[ "$failures" -eq 0 ]
