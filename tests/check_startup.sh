#!/usr/bin/env bash
# Starts the program the way a user does, from a folder that holds a broken Qt library: it must
# take Qt from the system, never from the current folder or its own, and without a display it
# must say so in one line and end with status 1.
#   check_startup.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The run path may name only real directories: an empty entry means the current folder, and
# $ORIGIN the program's own, where no libraries are shipped.
runpath=$(readelf -d "$program" | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]$/\2/p')
if [ -n "$runpath" ]; then
    # shellcheck disable=SC2016 # $ORIGIN is the loader's, written literally in the run path
    case ":$runpath:" in
    *::* | *'$ORIGIN'* | *'${ORIGIN}'*)
        echo "run path of $program: [$runpath]" >&2
        exit 1
        ;;
    esac
fi

# Empty files where a careless run path would look first: the current folder, and the
# program's own folder and ../lib for a copy of it.
mkdir -p "$work/bin" "$work/lib"
: >"$work/bin/libQt6Widgets.so.6"
: >"$work/lib/libQt6Widgets.so.6"
cp "$program" "$work/bin/velquira"

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for started in "$program" "$work/bin/velquira"; do
    status=0
    (cd "$work/bin" && "${no_display[@]}" "$started" >"$work/out" 2>"$work/err") || status=$?
    if [ "$status" -ne 1 ] ||
        [ "$(cat "$work/err")" != "velquira: no hay pantalla gráfica; inícielo desde una sesión de escritorio." ] ||
        [ -s "$work/out" ]; then
        echo "$started without a display: status $status, stderr:" >&2
        cat "$work/err" >&2
        exit 1
    fi
done

# A platform named by hand needs no display; the program runs until it is stopped.
status=0
(cd "$work/bin" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    timeout 2 "$program" >"$work/out" 2>"$work/err") || status=$?
if [ "$status" -ne 124 ]; then
    echo "$program on the offscreen platform ended by itself (status $status), stderr:" >&2
    cat "$work/err" >&2
    exit 1
fi
echo "run path: [${runpath}]; started from a folder with a broken libQt6Widgets.so.6"
