#!/usr/bin/env bash
# Builds the Debian package and checks its fields and its contents.
#   check_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/velquira_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Section Maintainer Depends Description
[ "$(dpkg-deb -f "$deb" Package)" = velquira ]
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ]
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6'
dpkg-deb -f "$deb" Depends | grep -q 'fonts-liberation'
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
echo "$contents"
for f in ./usr/bin/velquira "./usr/share/applications/$id.desktop" \
         "./usr/share/metainfo/$id.metainfo.xml" \
         "./usr/share/icons/hicolor/256x256/apps/$id.png"; do
    grep -qx "$f" <<<"$contents" || { echo "the package lacks $f" >&2; exit 1; }
done
