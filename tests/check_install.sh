#!/usr/bin/env bash
# Installs into a temporary prefix and checks what a desktop needs: the program (which starts
# with the system's Qt), its desktop entry, its metainfo and its icons, each valid, and the
# licence and changelog (with DOC_FILES OFF, as a Debian package build configures it, none: dh
# installs its own) and the manual page.
#   check_install.sh BUILD_DIR APP_ID VERSION DOC_FILES
set -euo pipefail
# man's warnings are read below, and the program starts: in the untranslated locale, whatever
# the caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE
build=$1 id=$2 version=$3 doc_files=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

test -x "$prefix/bin/velquira"
"$(dirname "$0")/check_startup.sh" "$prefix/bin/velquira" "$version"
desktop-file-validate "$prefix/share/applications/$id.desktop"
grep -qx 'Name=Mide tu nivel de Stress' "$prefix/share/applications/$id.desktop"
grep -qx 'Exec=velquira' "$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml"
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    test -f "$icon" || { echo "missing $icon" >&2; exit 1; }
    # A PNG's width and height sit at bytes 16..23, big-endian.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')
    want=" 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))"
    [ "$dims" = "$want" ] || { echo "$icon is not ${size}x${size} ($dims)" >&2; exit 1; }
done
doc="$prefix/share/doc/velquira"
case "$doc_files" in
ON)
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
    grep -qx 'License: Expat' "$doc/copyright"
    grep -qx ' Permission is hereby granted, free of charge, to any person obtaining a copy' "$doc/copyright"
    [[ "$(zcat "$doc/changelog.gz" | head -n1)" == "velquira ($version-"[0-9]*") unstable; urgency=medium" ]]
    ;;
OFF)
    if [ -e "$doc" ]; then
        echo "doc files installed although turned off: $(ls "$doc")" >&2
        exit 1
    fi
    ;;
*)
    echo "check_install.sh: DOC_FILES is ON or OFF, not $doc_files" >&2
    exit 2
    ;;
esac
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/$id.metainfo.xml"
# The manual page reads without a warning from man itself.
page=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$prefix/share/man/man1/velquira.1.gz" 2>&1 >/dev/null)
[ -z "$page" ] || { echo "velquira.1: $page" >&2; exit 1; }
# In the C locale man shows the accented letters as plain ones, never as "?". (Every locale
# variable is C there: a build's LC_CTYPE=C.UTF-8, which Debian 13's dpkg-buildpackage sets, would
# otherwise ask for UTF-8.)
page=$(env -u LANGUAGE LC_ALL=C MANWIDTH=80 man -l "$prefix/share/man/man1/velquira.1.gz" 2>&1)
if [[ $page == *'?'* ]] || ! grep -qx 'DESCRIPCION' <<<"$page"; then
    echo "velquira.1 under LANG=C:" >&2
    grep -F -e '?' -e DESCRIP <<<"$page" >&2
    exit 1
fi
# It names every Qt option the program's --help names.
for option in $("$prefix/bin/velquira" --help | sed -n 's/^  \(-[a-z]*\) .*/\1/p'); do
    grep -q -- "^ *$option " <<<"$page" || { echo "velquira.1 does not name $option" >&2; exit 1; }
done
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
