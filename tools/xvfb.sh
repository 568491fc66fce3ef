# shellcheck shell=bash
# A private X server for a script's run: velquira_start_xvfb starts Xvfb on a display it picks
# itself (-displayfd, 1280x1024x24, no TCP), waits until the server answers and exports DISPLAY;
# it ends the script with the server's own words if the server did not start, so DISPLAY is never
# left empty or pointing elsewhere. velquira_stop_xvfb ends it. Sourced by tools/windows/test.sh,
# tools/windows/screenshots.sh, bench/run.sh and the tests that need a real X display. A caller
# may set velquira_xvfb_options to other screen options for Xvfb first.
#   velquira_start_xvfb [COMMAND PREFIX...]    e.g. velquira_start_xvfb taskset -c 3

velquira_xvfb_pid=""
velquira_xvfb_dir=""
velquira_xvfb_options=(-screen 0 1280x1024x24)

# shellcheck disable=SC2120  # the arguments are an optional command prefix
velquira_start_xvfb() {
    velquira_xvfb_dir=$(mktemp -d /tmp/velquira-xvfb.XXXXXX)
    "$@" Xvfb -displayfd 3 "${velquira_xvfb_options[@]}" -nolisten tcp \
        3>"$velquira_xvfb_dir/display" >"$velquira_xvfb_dir/xvfb.log" 2>&1 &
    velquira_xvfb_pid=$!
    local _
    for _ in $(seq 400); do
        [ -s "$velquira_xvfb_dir/display" ] && break
        kill -0 "$velquira_xvfb_pid" 2>/dev/null || break
        sleep 0.025
    done
    local display
    display=$(head -n1 "$velquira_xvfb_dir/display" 2>/dev/null || true)
    if ! [[ "$display" =~ ^[0-9]+$ ]]; then
        cat "$velquira_xvfb_dir/xvfb.log" >&2
        echo "Xvfb did not start (no display number after 10 s)" >&2
        velquira_stop_xvfb
        exit 1
    fi
    export DISPLAY=":$display"
}

velquira_stop_xvfb() {
    if [ -n "$velquira_xvfb_pid" ]; then
        kill "$velquira_xvfb_pid" 2>/dev/null || true
        wait "$velquira_xvfb_pid" 2>/dev/null || true
        velquira_xvfb_pid=""
    fi
    if [ -n "$velquira_xvfb_dir" ]; then
        rm -rf "$velquira_xvfb_dir"
        velquira_xvfb_dir=""
    fi
}
