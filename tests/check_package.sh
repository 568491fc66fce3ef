#!/usr/bin/env bash
# Builds the Debian packages from debian/ as a packager does (dpkg-buildpackage, the tests left
# to ./test.sh) and checks their fields and contents, then as Debian checks them: lintian
# --pedantic finds nothing to warn about, and the program is hardened.
#   check_package.sh SOURCE_DIR APP_ID VERSION
set -euo pipefail
# The output of readelf, dpkg-deb and the validators is read below: in the untranslated locale,
# whatever the caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE
source=$1 id=$2 version=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The working tree as it is, committed or not, without build folders: dpkg-buildpackage writes
# its packages beside the tree it builds.
mkdir "$out/velquira"
if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
    git -C "$source" ls-files -z -co --exclude-standard | tar -C "$source" --null -T - -cf - |
        tar -C "$out/velquira" -xf -
else
    tar -C "$source" --exclude='./build*' --exclude=./dist -cf - . | tar -C "$out/velquira" -xf -
fi
jobs=$(nproc)
if ! (cd "$out/velquira" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
    dpkg-buildpackage --build=binary --no-sign -Pnocheck >"$out/build.log" 2>&1); then
    tail -n 40 "$out/build.log" >&2
    echo "dpkg-buildpackage failed" >&2
    exit 1
fi

deb=$(ls "$out"/velquira_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Section Maintainer Depends Description
[ "$(dpkg-deb -f "$deb" Package)" = velquira ]
# The program's version with a Debian revision.
[[ "$(dpkg-deb -f "$deb" Version)" == "$version"-[0-9]* ]]
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6'
dpkg-deb -f "$deb" Depends | grep -q 'fonts-liberation'
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
echo "$contents"
for f in ./usr/bin/velquira "./usr/share/applications/$id.desktop" \
         "./usr/share/metainfo/$id.metainfo.xml" \
         "./usr/share/icons/hicolor/256x256/apps/$id.png" \
         ./usr/share/man/man1/velquira.1.gz; do
    grep -qx "$f" <<<"$contents" || { echo "the package lacks $f" >&2; exit 1; }
done
# The documentation is dh's, once: the copyright file and the changelog, nothing else.
docs=$(grep '^\./usr/share/doc/velquira/.' <<<"$contents" | sort | tr '\n' ' ')
[ "$docs" = "./usr/share/doc/velquira/changelog.Debian.gz ./usr/share/doc/velquira/copyright " ] ||
    { echo "the package's documentation: $docs" >&2; exit 1; }

# The debug information, split off the program by the same run, is found by its build id.
dbgsym=$(ls "$out"/velquira-dbgsym_*.deb)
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

# A package never uploaded to Debian has no bug (an "intent to package") for its first entry to
# close, and lintian warns of that on every such package.
status=0
report=$(lintian --pedantic --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs \
    "$out"/velquira_*.changes 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian finds errors or warnings" >&2; exit 1; }
# Control flow integrity needs every object linked in built for it, and Debian 12's C start-up
# files (Scrt1.o, crti.o) are not: no program linked on Debian 12 can pass that check.
# Debian 13's hardening-check asks every program for arm64's branch protection (BTI, PAC), which
# no other architecture has: it is asked of arm64 programs alone.
skips=(--nocfprotection)
# (its help read whole first: grep -q would end the pipe early, and pipefail would count that)
help=$(hardening-check --help 2>&1 || true)
if [ "$(dpkg --print-architecture)" != arm64 ] && grep -q -- --nobranchprotection <<<"$help"; then
    skips+=(--nobranchprotection)
fi
hardening-check "${skips[@]}" "$program"
