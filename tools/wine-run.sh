#!/usr/bin/env bash
# Runs one Windows program under Wine as if started on Windows: ctest's emulator for a cross
# build (tools/windows.sh sets WINEPREFIX, WINEPATH and DISPLAY), and the screenshot runs.
#   tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

# Wine keeps QT_* variables from Windows programs (it takes them for its own); a variable named
# WINEQT_X reaches the program as QT_X. Without this a test "at 2x" silently runs at 1x.
while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
# Qt Test sends its report to the Windows debugger instead of a pipe unless told otherwise.
export WINEQT_FORCE_STDERR_LOGGING=1

# No prompt for Mono or Gecko (nothing here uses .NET or HTML), no menu entries or file
# associations made on this machine's desktop, none of Wine's own chatter.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=${WINEDEBUG:--all}

# A program that hangs (a modal box nobody closes) must not hold up the run.
exec timeout -k 10 "${VELQUIRA_WINE_TIMEOUT:-600}" wine "$@" </dev/null
