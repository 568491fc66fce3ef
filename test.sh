#!/usr/bin/env bash
# Sets up this machine if needed, builds everything and runs every test.
#   ./test.sh            the normal build in build/
#   ./test.sh --sanitize the same tests built with AddressSanitizer and UBSan, in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"
VELQUIRA_SETUP=test
source ./tools/setup.sh

preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize

say "configuring ($preset)"
cmake --preset "$preset" >/dev/null
say "building"
cmake --build --preset "$preset"
say "running the tests"
QT_QPA_PLATFORM=offscreen ctest --preset "$preset"
