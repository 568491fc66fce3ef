#!/usr/bin/env bash
# Installs into a temporary prefix and checks what a desktop needs: the program, its desktop
# entry, its metainfo and its icons, each valid.
#   check_install.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

test -x "$prefix/bin/velquira"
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
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
