#!/usr/bin/env bash
# Builds the benchmarks and runs them in a private X server: the program's start-up against a bare
# Qt window, then the in-process window benchmarks. Prints their tables.
#   bench/run.sh [--rounds N] [--calls N] [--no-pin]
#     --rounds  start-up rounds, each one start of the program and one of the reference (60)
#     --calls   calls of each in-process benchmark; Qt Test's -median (51)
#     --no-pin  let the scheduler place the X server and the benchmarks (they are pinned to CPUs
#               of their own when there are at least four)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=60 calls=51 pin=yes
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds=$2; shift 2 ;;
        --calls) calls=$2; shift 2 ;;
        --no-pin) pin=no; shift ;;
        *) echo "usage: bench/run.sh [--rounds N] [--calls N] [--no-pin]" >&2; exit 2 ;;
    esac
done
[ "$rounds" -ge 30 ] || { echo "bench/run.sh: fewer than 30 rounds says little" >&2; exit 2; }

VELQUIRA_SETUP=bench
source ./tools/setup.sh

build=build-bench
say "configuring $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
say "building the benchmarks"
cmake --build "$build" --target benchmarks

# The X server on one CPU, the benchmarks and the programs they start on two others: nothing
# migrates between runs, and both sides of every ratio get the same CPUs.
xvfb_cpu=() bench_cpu=()
cpus=$(nproc)
if [ "$pin" = yes ] && [ "$cpus" -ge 4 ]; then
    xvfb_cpu=(taskset -c $((cpus - 1)))
    bench_cpu=(taskset -c $((cpus - 3)),$((cpus - 2)))
fi

tmp=$(mktemp -d)
xvfb=""
stop_xvfb() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap stop_xvfb EXIT
"${xvfb_cpu[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.025; done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; echo "bench/run.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp" LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY SESSION_MANAGER

qt=$(pkg-config --modversion Qt6Core 2>/dev/null || echo unknown)
model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
echo
echo "Machine: $cpus CPUs ($(nproc --all) in all), ${model:-unknown CPU}; Qt $qt; $(uname -sr)"
if [ ${#bench_cpu[@]} -gt 0 ]; then
    echo "Xvfb pinned to CPU $((cpus - 1)), the benchmarks to CPUs $((cpus - 3)),$((cpus - 2))"
fi
echo

"${bench_cpu[@]}" "$build/bench/startup_bench" --rounds "$rounds" "$build/ui/velquira" "$build/bench/reference_window"

# Qt Test's own report goes to a file beside the binary; the summary table comes to the screen.
log="$build/bench/windows_bench.log"
"${bench_cpu[@]}" "$build/bench/windows_bench" -median "$calls" -o "$log,txt"
echo
echo "Qt Test's report of the in-process benchmarks: $log"
