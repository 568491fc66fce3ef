#!/usr/bin/env bash
# Runs a test program on a private X desktop: an Xvfb screen split into two monitors side by side
# (RandR monitors, which Qt sees as two screens) under the openbox window manager, which frames
# the windows as a desktop does.
#   run_on_desktop.sh TEST [ARGS...]
set -euo pipefail
# shellcheck source=tests/desktop.sh
source "$(dirname "$0")/desktop.sh" Xvfb xrandr xprop openbox

# -noreset: the monitors are the server's state, which it would drop when xrandr disconnects.
velquira_xvfb_options=(-noreset -screen 0 2560x1024x24)
velquira_start_xvfb
xrandr --setmonitor left 1280/339x1024/271+0+0 screen >/dev/null
xrandr --setmonitor right 1280/339x1024/271+1280+0 none >/dev/null

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.025
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    cat "$work/openbox.log" >&2
    echo "openbox did not start" >&2
    exit 1
fi

unset WAYLAND_DISPLAY
VELQUIRA_MONITORS=2 QT_QPA_PLATFORM=xcb "$@"
