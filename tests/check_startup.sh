#!/usr/bin/env bash
# Starts the program the way a user does: from a folder that holds a broken Qt library (it must
# take Qt from the system, never from the current folder or its own), with each way of failing to
# reach a display (one Spanish line, status 1, never an abort), and with the command-line options
# (--version, --help, a wrong one), which need no display at all; what Qt writes at start-up
# passed on, and no file created.
#   check_startup.sh PROGRAM VERSION [PLAIN_START]
# With PLAIN_START, a plain Qt program that only makes its application object (tests/plain_start),
# what Qt writes while the program's platform starts is held against what it writes for that one.
set -euo pipefail
program=$(realpath "$1")
version=$2
plain=${3:+$(realpath "$3")}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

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
mkdir -p "$work/bin" "$work/lib" "$work/runtime"
chmod 700 "$work/runtime"
: >"$work/bin/libQt6Widgets.so.6"
: >"$work/lib/libQt6Widgets.so.6"
cp "$program" "$work/bin/velquira"

# An X server that wants a cookie nobody is given, an X display number no server has, and a
# Wayland socket left behind by a compositor that is gone.
if command -v Xvfb >/dev/null && command -v xauth >/dev/null; then
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    xauth -q -f "$work/cookie" add :0 . "$cookie" 2>/dev/null
    # -noreset: the program is started on it again and again, and an X server that resets as its
    # last client leaves can refuse the next one, which then finds "no display".
    Xvfb -displayfd 3 -auth "$work/cookie" -noreset -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.025; done
    locked=":$(head -n1 "$work/display")"
    # The server takes the cookie whatever display it is filed under; a client looks it up
    # under the display it reaches, which -displayfd picks.
    xauth -q -f "$work/cookie" add "$locked" . "$cookie" 2>/dev/null
else
    locked=""
fi
absent=600
while [ -e "/tmp/.X$absent-lock" ] || [ -e "/tmp/.X11-unix/X$absent" ]; do absent=$((absent + 1)); done
perl -MSocket -e 'socket(S, PF_UNIX, SOCK_STREAM, 0) && bind(S, sockaddr_un($ARGV[0])) or die "$!"' \
    "$work/runtime/wayland-gone"

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
    XDG_RUNTIME_DIR="$work/runtime" XAUTHORITY="$work/none")
no_screen="velquira: no hay pantalla gráfica; inícielo desde una sesión de escritorio."
no_runtime="velquira: XDG_RUNTIME_DIR no está definida, y sin ella no se llega a la pantalla Wayland; inícielo desde una sesión de escritorio."
# Then the platforms this Qt has, as Qt lists them, and a full stop.
no_nonsense="velquira: la plataforma gráfica «nonsense» no está disponible; las que hay: *"
failures=0

# check NAME STATUS STDOUT STDERR ENV... -- ARGS...: runs the copy of the program from its
# folder with ENV (on top of no display at all) and ARGS. STDOUT is its first line, STDERR all of
# it; both exact, but for a STDERR that ends in " *", which stands for any list of words that
# ends in a full stop.
check() {
    local name=$1 status=$2 out=$3 err=$4
    shift 4
    local environment=()
    while [ "$1" != "--" ]; do environment+=("$1"); shift; done
    shift
    local got=0
    (cd "$work/bin" && "${no_display[@]}" "${environment[@]}" timeout 10 ./velquira "$@" \
        >"$work/out" 2>"$work/err") || got=$?
    local said
    said=$(cat "$work/err")
    case "$err" in
    *" *") [[ "$said" =~ ^"${err% \*}"\ [a-z0-9-]+(,\ [a-z0-9-]+)*\.$ ]] && said=$err ;;
    esac
    if [ "$got" -ne "$status" ] || [ "$(head -n1 "$work/out")" != "$out" ] ||
        [ "$said" != "$err" ]; then
        echo "FAIL $name: status $got (want $status); stdout, then stderr:" >&2
        cat "$work/out" "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

#     what is tried                    status  first line out   stderr        environment -- arguments
check "no display named"                   1 ""                 "$no_screen"  -- 
check "X display without a server"         1 ""                 "$no_screen"  DISPLAY=":$absent" --
check "X display, platform named by hand"  1 ""                 "$no_screen"  DISPLAY=":$absent" -- -platform xcb
if [ -n "$locked" ]; then
    check "X server refusing the user"     1 ""                 "$no_screen"  DISPLAY="$locked" --
fi
check "Wayland socket nobody listens on"   1 ""                 "$no_screen"  WAYLAND_DISPLAY=wayland-gone --
check "Wayland socket that is not there"   1 ""                 "$no_screen"  WAYLAND_DISPLAY=wayland-none QT_QPA_PLATFORM=wayland --
check "both dead, on a Wayland session"    1 ""                 "$no_screen"  WAYLAND_DISPLAY=wayland-gone DISPLAY=":$absent" XDG_SESSION_TYPE=wayland --
check "Wayland session, no runtime folder" 1 ""                 "$no_runtime" XDG_RUNTIME_DIR= XDG_SESSION_TYPE=wayland --
check "Wayland named, no runtime folder"   1 ""                 "$no_runtime" XDG_RUNTIME_DIR= WAYLAND_DISPLAY=wayland-0 DISPLAY=":$absent" --
check "X dead, no runtime folder"          1 ""                 "$no_screen"  XDG_RUNTIME_DIR= DISPLAY=":$absent" --
check "unknown platform, by variable"      1 ""                 "$no_nonsense" QT_QPA_PLATFORM=nonsense --
check "unknown platform, by option"        1 ""                 "$no_nonsense" -- --platform nonsense
check "unknown platform, then X dead"      1 ""                 "$no_screen"  QT_QPA_PLATFORM="nonsense;xcb" DISPLAY=":$absent" --
if [ -n "$locked" ]; then
    check "unknown platform, X working"    1 ""                 "$no_nonsense" DISPLAY="$locked" XAUTHORITY="$work/cookie" -- -platform nonsense
    check "unknown platforms, X working"   1 "" "velquira: las plataformas gráficas «nonsense», «frob» no están disponibles; las que hay: *" DISPLAY="$locked" XAUTHORITY="$work/cookie" QT_QPA_PLATFORM="nonsense;frob" --
fi
check "--version"                          0 "velquira $version" ""           --  --version
check "--version among Qt options"         0 "velquira $version" ""           --  -platform xcb --version
check "--help"                             0 "Uso: velquira [OPCIÓN DE QT]..." "" -- --help
check "-h"                                 0 "Uso: velquira [OPCIÓN DE QT]..." "" -- -h
check "unknown option"                     2 "" "velquira: opción desconocida: «--frobnicate»; «velquira --help» muestra lo que admite." -- --frobnicate
check "an argument"                        2 "" "velquira: argumento no admitido: «informe.txt»; «velquira --help» muestra lo que admite." -- informe.txt
check "Qt option without its value"        2 "" "velquira: falta el valor de la opción: «-display»; «velquira --help» muestra lo que admite." -- -display

# The whole of --help, as a terminal shows it: the columns line up by characters, whatever
# bytes the accented letters take.
(cd "$work/bin" && "${no_display[@]}" ./velquira --help >"$work/help")
cat >"$work/help.expected" <<'END'
Uso: velquira [OPCIÓN DE QT]...
Mide tu nivel de stress: un cuestionario de veinte preguntas en ventanas de
escritorio, con su resultado y una lista de señales de stress.

El programa no admite otros argumentos. Se inicia desde una sesión gráfica.

  -h, --help                    muestra esta ayuda y termina
      --version                 muestra la versión y termina

Opciones de Qt que acepta (con uno o dos guiones):
  -platform NOMBRE[:OPCIONES]   la plataforma gráfica: xcb, wayland, offscreen...
  -platformtheme NOMBRE         el tema de plataforma
  -platformpluginpath CARPETA   dónde buscar los complementos de plataforma
  -plugin NOMBRE                un complemento de entrada más
  -display PANTALLA             la pantalla X, en lugar de la variable DISPLAY
  -name NOMBRE                  el nombre del programa ante X
  -session SESIÓN               la sesión que restaura el gestor de sesiones

Estado de salida: 0 al cerrar el programa, 1 sin pantalla gráfica o sin la
plataforma pedida, 2 con un argumento no admitido.
END
if cmp -s "$work/help" "$work/help.expected"; then
    echo "ok   the whole of --help"
else
    echo "FAIL the whole of --help; what differs:" >&2
    diff "$work/help.expected" "$work/help" >&2 || true
    failures=$((failures + 1))
fi

# --help names every Qt option it lets through, and each of them is let through.
while read -r option; do
    said=$no_screen
    [ "$option" != -platform ] || said="velquira: la plataforma gráfica «valor» no está disponible; las que hay: *"
    check "Qt option $option is let through"  1 "" "$said" -- "$option" valor
done < <(sed -n 's/^  \(-[a-z]*\) .*/\1/p' "$work/help")

# A platform named by hand that needs no display; the program runs until it is stopped, started
# as installed, not as the copy.
status=0
(cd "$work/bin" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    timeout 2 "$program" >"$work/out" 2>"$work/err") || status=$?
if [ "$status" -ne 124 ]; then
    echo "FAIL $program on the offscreen platform ended by itself (status $status), stderr:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
fi
# What Qt writes while the platform starts is held back, and passed on once it has started.
status=0
(cd "$work/bin" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen QT_DEBUG_PLUGINS=1 \
    timeout 2 "$program" >"$work/out" 2>"$work/err") || status=$?
if [ "$status" -ne 124 ] || ! grep -q 'platforms/libqoffscreen' "$work/err"; then
    echo "FAIL offscreen with QT_DEBUG_PLUGINS=1: status $status, not what Qt wrote; stderr:" >&2
    head -n 5 "$work/err" >&2
    failures=$((failures + 1))
else
    echo "ok   what Qt writes while the platform starts is passed on"
fi

# No desktop theme plugin is loaded on a GNOME or KDE session: the program sets its colours and
# fonts itself. Looked for in the running program's memory map once its window is up; the same
# look at a start where the user names GTK's theme shows that the plugin would be seen there.
# (Under ASan, libxkbcommon-x11's reading of the keymap's names trips the strict string checks,
# as tests/desktop.sh says; those are off for these starts on X.)
theme_loaded() { # theme_loaded ENV...: prints the theme plugins the program has loaded; false
    local pid up=no asan=()        # when its window never came up
    [ -z "${ASAN_OPTIONS:-}" ] || asan=(ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0")
    (cd "$work/bin" && exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY="$locked" \
        XAUTHORITY="$work/cookie" "${asan[@]}" "$@" "$program" >/dev/null 2>"$work/theme.err") &
    pid=$!
    for _ in $(seq 400); do
        if DISPLAY="$locked" XAUTHORITY="$work/cookie" xwininfo -root -tree 2>/dev/null |
            grep -q '"Mide tu nivel de Stress"'; then
            up=yes
            break
        fi
        sleep 0.025
    done
    [ "$up" = no ] || grep -o 'platformthemes/[^ ]*' "/proc/$pid/maps" | sort -u || true
    local status=0
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || status=$?
    [ "$up" = yes ] || echo "(status $status)" >>"$work/theme.err"
    [ "$up" = yes ]
}
gtk_theme=$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' 2>/dev/null | head -n1)
if [ -n "$locked" ] && [ -n "$gtk_theme" ] && command -v xwininfo >/dev/null; then
    if ! loaded=$(theme_loaded QT_QPA_PLATFORMTHEME=gtk3) || [ -z "$loaded" ]; then
        echo "FAIL the theme plugin is not seen even where the user names it; stderr:" >&2
        cat "$work/theme.err" >&2
        failures=$((failures + 1))
    fi
    for desktop in GNOME KDE; do
        if ! loaded=$(theme_loaded XDG_CURRENT_DESKTOP="$desktop" KDE_FULL_SESSION=true); then
            echo "FAIL on a $desktop session the main window did not come up; stderr:" >&2
            cat "$work/theme.err" >&2
            failures=$((failures + 1))
        elif [ -n "$loaded" ]; then
            echo "FAIL on a $desktop session the program loads $loaded" >&2
            failures=$((failures + 1))
        else
            echo "ok   on a $desktop session no theme plugin is loaded"
        fi
    done
else
    echo "(no Xvfb, xwininfo or GTK's theme plugin for Qt here: the theme was not checked)"
fi

# All of it, in order: what Qt writes for a plain program that only makes its application object
# comes first, line for line, with the program's folder for the plain one's (and without the
# plain one's last lines, written as it ends).
if [ -n "$plain" ]; then
    debug_plugins=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen QT_DEBUG_PLUGINS=1)
    (cd "$work/bin" && "${debug_plugins[@]}" "$plain" 2>"$work/plain.err" >/dev/null) || true
    (cd "$work/bin" && "${debug_plugins[@]}" timeout 2 "$program" 2>"$work/debug.err" >/dev/null) ||
        true
    grep -v 'unloaded library' "$work/plain.err" |
        sed "s|\"$(dirname "$plain")/|\"FOLDER/|" >"$work/plain.lines"
    sed "s|\"$(dirname "$program")/|\"FOLDER/|" "$work/debug.err" >"$work/debug.lines"
    lines=$(wc -l <"$work/plain.lines")
    if [ "$lines" -gt 100 ] && head -n "$lines" "$work/debug.lines" | cmp -s - "$work/plain.lines"; then
        echo "ok   what Qt writes while the platform starts ($(wc -c <"$work/debug.err") bytes): all of a plain program's, in order"
    else
        echo "FAIL with QT_DEBUG_PLUGINS=1 the program passes on other than a plain program's $lines lines:" >&2
        diff "$work/plain.lines" <(head -n "$lines" "$work/debug.lines") | head -n 20 >&2 || true
        failures=$((failures + 1))
    fi
fi

# The program creates no file, not even an unnamed one for what it holds back of standard error
# while the platform starts: traced on the offscreen platform until it is stopped, and where no
# display answers. (Run after the start above, so that caches the system's font library keeps
# are up to date before the trace.)
created='O_CREAT|O_TMPFILE|^[0-9]+ +(creat|mkdir|mkdirat|mknod|mknodat|link|linkat|symlink|symlinkat|rename|renameat|renameat2)\('
creates_nothing() {
    local name=$1
    shift
    (cd "$work/bin" && strace -f -qq -o "$work/trace" -e status=successful \
        -e trace=open,openat,creat,mkdir,mkdirat,mknod,mknodat,link,linkat,symlink,symlinkat,rename,renameat,renameat2 \
        "${no_display[@]}" "$@" timeout 2 "$program" >/dev/null 2>&1) || true
    if grep -E "$created" "$work/trace" >"$work/created"; then
        echo "FAIL $name: the program creates files:" >&2
        cat "$work/created" >&2
        failures=$((failures + 1))
    else
        echo "ok   $name: no file created"
    fi
}
if strace -f -qq -o /dev/null true 2>/dev/null; then
    creates_nothing "offscreen, until stopped" QT_QPA_PLATFORM=offscreen
    creates_nothing "no display named"
else
    echo "(strace cannot trace here: that the program creates no file was not checked)"
fi

[ -n "$locked" ] || echo "(no Xvfb here: the refused-authorisation case was not tried)"
echo "run path: [${runpath}]; started from a folder with a broken libQt6Widgets.so.6"
[ "$failures" -eq 0 ]
