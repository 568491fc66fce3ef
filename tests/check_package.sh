#!/usr/bin/env bash
# Builds the Debian packages and checks their fields and contents, then checks them as a Debian
# packager does: lintian --pedantic finds nothing to warn about, and the program is hardened.
#   check_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
# The output of readelf, dpkg-deb and the validators is read below: in the untranslated locale,
# whatever the caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE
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
         "./usr/share/icons/hicolor/256x256/apps/$id.png" \
         ./usr/share/doc/velquira/copyright ./usr/share/doc/velquira/changelog.gz \
         ./usr/share/man/man1/velquira.1.gz; do
    grep -qx "$f" <<<"$contents" || { echo "the package lacks $f" >&2; exit 1; }
done

# The debug information, split off the program by the same run, is found by its build id.
dbgsym=$(ls "$out"/velquira-dbgsym_*.ddeb)
echo "debug package: $(basename "$dbgsym")"
[ "$(dpkg-deb -f "$dbgsym" Version)" = "$(dpkg-deb -f "$deb" Version)" ]
dpkg-deb -x "$deb" "$out/root"
dpkg-deb -x "$dbgsym" "$out/root"
program="$out/root/usr/bin/velquira"
build_id=$(readelf -n "$program" | sed -n 's/.*Build ID: \([0-9a-f]*\)$/\1/p')
debug="$out/root/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
# (readelf finds no program interpreter in a debug file, and says so.)
readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info' || { echo "no debug information in $debug" >&2; exit 1; }
if readelf -S "$program" | grep -qE '\.debug_info|\.comment'; then
    echo "the packaged program is not stripped" >&2
    exit 1
fi

status=0
report=$(lintian --pedantic --fail-on error,warning "$deb" "$dbgsym" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian finds errors or warnings" >&2; exit 1; }
# Control flow integrity needs every object linked in built for it, and Debian 12's C start-up
# files (Scrt1.o, crti.o) are not: no program linked on Debian 12 can pass that check.
# _FORTIFY_SOURCE takes effect only in optimised builds (not in the sanitizers' Debug build).
checks=(--nocfprotection)
case "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")" in
Release | RelWithDebInfo | MinSizeRel) ;;
*) checks+=(--nofortify) ;;
esac
hardening-check "${checks[@]}" "$program"
