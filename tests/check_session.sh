#!/usr/bin/env bash
# The program while a session runs it, on X and on Wayland:
#  1. The display ends under it (the X server, the Wayland compositor, or a compositor with the
#     program on its XWayland; ended as a session ends it, or killed; with a box open too): one
#     Spanish line on standard error and status 1, nothing of Qt's.
#  2. The user's own logging rules (QT_LOGGING_RULES) still rule once the program has started:
#     the category turned on writes what a key typed at the main window makes it write, and no
#     other line comes.
#   check_session.sh PROGRAM
# The conditions handed to waitfor through eval are single-quoted on purpose: they are expanded
# afresh at each try.
# shellcheck disable=SC2016
set -euo pipefail
program=$(realpath "$1")
# shellcheck source=tests/desktop.sh
source "$(dirname "$0")/desktop.sh" weston Xvfb xdotool xwininfo
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE QT_LOGGING_RULES
export LC_ALL=C.UTF-8
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
lost="velquira: se perdió la conexión con la pantalla gráfica; el programa se cierra."
shown() { xwininfo -display "$1" -root -tree 2>/dev/null | grep -qF "\"$2"; }  # a title, or its start

# A display of its own for each case, started here and ended by the case: DISPLAY is set to an
# X server's, or WAYLAND_DISPLAY to a compositor's (and DISPLAY to its XWayland's with
# "xwayland"); server holds the process to end.
start_display() {
    case $1 in
    x)
        velquira_start_xvfb
        server=$velquira_xvfb_pid
        ;;
    wayland | xwayland)
        local options=() socket="velquira-session-$$-$RANDOM"
        [ "$1" = wayland ] || options=(--xwayland)
        : >"$work/weston.log"
        weston --backend=headless-backend.so "${options[@]}" --socket="$socket" --width=1280 \
            --height=1024 --idle-time=0 --log="$work/weston.log" >"$work/weston.out" 2>&1 &
        server=$!
        pids+=("$server")
        export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland
        if [ "$1" = xwayland ]; then
            waitfor 10 grep -qs "xserver listening on display" "$work/weston.log" ||
                { cat "$work/weston.log" >&2; echo "weston with XWayland did not start" >&2; exit 1; }
            DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
            export DISPLAY
        else
            waitfor 10 test -S "$XDG_RUNTIME_DIR/$socket" ||
                { cat "$work/weston.log" >&2; echo "weston did not start" >&2; exit 1; }
        fi
        ;;
    esac
}
stop_display() {
    kill -9 "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    [ -z "$velquira_xvfb_pid" ] || velquira_stop_xvfb
    velquira_xvfb_pid=""
    unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
}

# ends NAME DISPLAY SIGNAL [KEYS WINDOW]: the program on a display of its own, its main window
# up (and, with KEYS typed at it on X, the window titled WINDOW up too), then the display's
# server sent SIGNAL. The program must end within 10 s with status 1 and write the line, alone.
ends() {
    local name=$1 kind=$2 signal=$3 keys=${4:-} window=${5:-}
    start_display "$kind"
    local log="$work/ends.log"
    WAYLAND_DEBUG=1 "$program" >/dev/null 2>"$log" &
    local app=$! up=yes
    if [ -n "${DISPLAY:-}" ]; then
        waitfor 10 eval 'shown "$DISPLAY" "$title" || on_wayland "$log"' || up=no
    else
        waitfor 10 on_wayland "$log" || up=no
    fi
    if [ "$up" = yes ] && [ -n "$keys" ]; then
        xdotool key --clearmodifiers "$keys"
        waitfor 10 shown "$DISPLAY" "$window" || up="no $window"
    fi
    kill "-$signal" "$server" 2>/dev/null || true
    local status=0
    if waitfor 10 eval '! kill -0 "$app" 2>/dev/null'; then
        wait "$app" || status=$?
    else
        kill -9 "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
        status=still-running
    fi
    stop_display
    grep -v '^\[' "$log" >"$work/said" || true
    if [ "$up" != yes ]; then
        fail "$name: the window never came up ($up); the program said:"
        tail -n 20 "$work/said" >&2
    elif [ "$status" != 1 ] || [ "$(cat "$work/said")" != "$lost" ]; then
        fail "$name: status $status, and not the one line (want 1, and it alone); the program said:"
        tail -n 20 "$work/said" >&2
    else
        echo "ok   $name: one line, status 1"
    fi
}

# --- 1. The display ends under the program ---------------------------------------------------
#    what ends                                   display   signal  keys, window
ends "X server ends"                             x         TERM
ends "X server ends with the About box open"     x         TERM    alt+a "Creado con Qt "
ends "X server killed"                           x         KILL
ends "Wayland compositor ends"                   wayland   TERM
ends "Wayland compositor killed"                 wayland   KILL
ends "compositor ends under its XWayland"        xwayland  TERM

# --- 2. The user's logging rules, after start-up ---------------------------------------------
# Qt's shortcut map says what it does with each key when its category is on; Alt+A opens the
# About box. Nothing else is turned on, so nothing else may come.
start_display x
QT_LOGGING_RULES="qt.gui.shortcutmap.debug=true" "$program" >/dev/null 2>"$work/rules.log" &
app=$!
up=no
if waitfor 10 shown "$DISPLAY" "$title"; then
    xdotool key --clearmodifiers alt+a
    waitfor 10 shown "$DISPLAY" "Creado con Qt " && up=yes
fi
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
stop_display
if [ "$up" != yes ]; then
    fail "with QT_LOGGING_RULES, the About box never came up; the program said:"
    tail -n 20 "$work/rules.log" >&2
elif ! grep -q '^qt\.gui\.shortcutmap: .*Alt+A.*QMenuBar' "$work/rules.log"; then
    fail "QT_LOGGING_RULES turned on qt.gui.shortcutmap, but it said nothing of Alt+A:"
    tail -n 20 "$work/rules.log" >&2
elif grep -v '^qt\.gui\.shortcutmap: ' "$work/rules.log" >"$work/other"; then
    fail "QT_LOGGING_RULES turned on qt.gui.shortcutmap alone, but other lines came:"
    head -n 20 "$work/other" >&2
else
    echo "ok   the user's QT_LOGGING_RULES rule after start-up ($(wc -l <"$work/rules.log") lines of qt.gui.shortcutmap)"
fi

[ "$failures" -eq 0 ]
