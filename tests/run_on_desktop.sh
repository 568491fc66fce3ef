#!/usr/bin/env bash
# Runs a test program on a private X desktop under a window manager that frames the windows as a
# desktop does: openbox, on an Xvfb screen split into two monitors side by side (RandR monitors,
# which Qt sees as two screens, "left" and "right"), or xfwm4 (Xfce's) on one monitor: xfwm4
# 4.18 puts a window moved onto the split screen's second monitor somewhere else.
#   run_on_desktop.sh [--wm openbox|xfwm4] TEST [ARGS...]
set -euo pipefail
wm=openbox
if [ "${1:-}" = --wm ]; then
    wm=$2
    shift 2
fi
case "$wm" in
openbox) wm_command=(openbox --sm-disable) ;;
xfwm4) wm_command=(dbus-run-session -- xfwm4 --compositor=off --sm-client-disable) ;;
*) echo "usage: $0 [--wm openbox|xfwm4] TEST [ARGS...]" >&2; exit 2 ;;
esac
# shellcheck source=tests/desktop.sh
source "$(dirname "$0")/desktop.sh" Xvfb xrandr xprop xdotool "$wm"

if [ "$wm" = openbox ]; then
    # -noreset: the monitors are the server's state, which it would drop when xrandr disconnects.
    # The right-hand one is the larger, as a monitor used at twice the scale is.
    velquira_xvfb_options=(-noreset -screen 0 3840x1440x24)
    velquira_start_xvfb
    xrandr --setmonitor left 1280/339x1024/271+0+0 screen >/dev/null
    xrandr --setmonitor right 2560/677x1440/381+1280+0 none >/dev/null
    monitors=2
else
    velquira_xvfb_options=(-screen 0 1280x1024x24)
    velquira_start_xvfb
    monitors=1
fi

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
"${wm_command[@]}" >"$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.025
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    cat "$work/wm.log" >&2
    echo "$wm did not start" >&2
    exit 1
fi

unset WAYLAND_DISPLAY
VELQUIRA_MONITORS=$monitors QT_QPA_PLATFORM=xcb "$@"
