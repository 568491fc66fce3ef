#!/usr/bin/env bash
# Sets up this machine if needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source ./tools/setup.sh

say "configuring"
cmake --preset default >/dev/null
say "building"
cmake --build --preset default --target velquira
say "starting velquira"
exec ./build/ui/velquira "$@"
