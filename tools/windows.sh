#!/usr/bin/env bash
# Builds Velquira.exe for 64-bit Windows on this Debian machine, packs it, and tests it under Wine.
#   ./tools/windows.sh          Qt for Windows (built once per machine and cached), the program in
#                               build-windows/, dist/Velquira-<version>-win64.zip and, from the
#                               same cpack run, dist/Velquira-<version>-win64-setup.exe; then
#                               dist/Velquira-<version>-win64.msi from the zip
#   ./tools/windows.sh --test   the same, then every test that runs on Windows, under Wine:
#                               offscreen, the window tests again on the native platform, the
#                               unpacked zip, the installer: install, start, remove, and the
#                               MSI: installed twice, upgraded, removed
#   ./tools/windows.sh --screenshots DIR
#                               the same build, then the main window, page 1, the About box and the
#                               installer's first page drawn by Wine, saved as PNG files in DIR
#   ./tools/windows.sh --qt     only Qt for Windows, to pay for its build ahead of time
# Each job is a script of its own in tools/windows/: qt.sh, build.sh (and msi.sh), test.sh (and
# msi-test.sh), screenshots.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [--qt | --test | --screenshots DIR]" >&2
    exit 2
}
mode=build out=""
case "${1:-}" in
"") [ $# -eq 0 ] || usage ;;
--qt | --test)
    [ $# -eq 1 ] || usage
    mode=$1
    ;;
--screenshots)
    if [ $# -ne 2 ] || [ -z "$2" ]; then usage; fi
    mode=$1
    # The folder is made now, so that a wrong one stops the run before any build.
    mkdir -p -- "$2" || { echo "$0: cannot make the folder $2" >&2; exit 2; }
    out=$(realpath -- "$2")
    ;;
*) usage ;;
esac

qt=$(./tools/windows/qt.sh)
[ "$mode" = --qt ] && exit 0
./tools/windows/build.sh "$qt"
case "$mode" in
--test) ./tools/windows/test.sh "$qt" ;;
--screenshots) ./tools/windows/screenshots.sh "$out" ;;
esac
