#!/usr/bin/env bash
# Sets up this machine if needed, builds everything and runs every test.
#   ./test.sh            the normal build in build/
#   ./test.sh --sanitize the same tests built with AddressSanitizer and UBSan, in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: $0 [--sanitize]"; }
preset=default
case "$#:${1-}" in
0:) ;;
1:--sanitize) preset=sanitize ;;
1:-h | 1:--help)
    usage
    exit 0
    ;;
*)
    usage >&2
    exit 2
    ;;
esac

VELQUIRA_SETUP="test"
# shellcheck source=tools/setup.sh
source ./tools/setup.sh

say "configuring ($preset)"
cmake --preset "$preset" >/dev/null
say "building"
cmake --build --preset "$preset"
say "running the tests"
QT_QPA_PLATFORM=offscreen ctest --preset "$preset"
