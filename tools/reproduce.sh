#!/usr/bin/env bash
# Builds the packages twice from the last commit, as a second builder would, and checks that both
# builds give the same bytes. The two clones lie at paths of different lengths, and the second
# build runs with another umask, time zone and locale; SOURCE_DATE_EPOCH is left unset, so both
# take their time from the commit (the Debian packages: from its changelog, as dpkg-buildpackage
# does).
#   tools/reproduce.sh [--zip | --web | --all] [--diffoscope] [--keep]
#     (default)     the Debian packages from debian/: velquira_*.deb and velquira-dbgsym_*.deb
#     --zip         the Windows zip, installer and MSI, built by tools/windows.sh
#     --web         every file of the page for a browser, dist/web/, built by tools/web.sh
#     --all         all of them
#     --diffoscope  installs diffoscope and shows its comparison of every artefact
#     --keep        keeps the two clones and their builds (their folder is printed)
# On a difference it prints diffoscope's account of it when diffoscope is installed, else cmp's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
    echo "usage: $0 [--zip | --web | --all] [--diffoscope] [--keep]" >&2
    exit 2
}
debs=1 zip=0 web=0 diffoscope=0 keep=0
for arg in "$@"; do
    case "$arg" in
    --zip) debs=0 zip=1 ;;
    --web) debs=0 web=1 ;;
    --all) debs=1 zip=1 web=1 ;;
    --diffoscope) diffoscope=1 ;;
    --keep) keep=1 ;;
    *) usage ;;
    esac
done

# What the Debian packages need beyond a build (tools/windows.sh installs what the zip needs), and
# a French locale for the second build.
velquira_extra_packages=(git dpkg-dev build-essential debhelper file locales)
[ "$diffoscope" -eq 0 ] || velquira_extra_packages+=(diffoscope-minimal)
# shellcheck source=tools/setup.sh
source ./tools/setup.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/velquira-reproduce.XXXXXX")
if [ "$keep" -eq 1 ]; then
    trap 'say "the builds are kept in $work"' EXIT
else
    trap 'rm -rf "$work"' EXIT
fi
first=$work/a/velquira
second=$work/second-builder/a/longer/path/velquira
commit=$(git rev-parse HEAD)
for clone in "$first" "$second"; do
    git init -q "$clone"
    git -C "$clone" fetch -q "$root" "$commit"
    git -C "$clone" checkout -q --detach FETCH_HEAD
done
say "two clones of $(git log -1 --format='%h (%cd)' --date=iso-strict "$commit") in $work"

# The French locale, built into the work folder when the system has none, or when the Windows
# build is made, whose chroot (tools/windows/chroot.sh) has only the locales bound into it.
french=fr_FR.UTF-8
locpath=()
if [ "$zip" -eq 1 ] || ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
    mkdir -p "$work/locale"
    # (localedef ends with 1 when it only warns)
    localedef -i fr_FR -f UTF-8 "$work/locale/$french" || [ -d "$work/locale/$french" ]
    locpath=(LOCPATH="$work/locale")
fi

# Runs "$@" in clone $1 as builder one (umask 022, UTC, C.UTF-8) or two (umask 002, UTC+14 written
# as a POSIX rule so that it needs no time-zone data, French).
as_builder() {
    local clone=$1
    shift
    if [ "$clone" = "$first" ]; then
        (cd "$clone" && umask 022 && env -u SOURCE_DATE_EPOCH -u LANGUAGE TZ=UTC LC_ALL=C.UTF-8 "$@")
    else
        (cd "$clone" && umask 002 && env -u SOURCE_DATE_EPOCH "${locpath[@]}" \
            TZ='<+14>-14' LC_ALL=$french LANGUAGE=fr "$@")
    fi
}

artefacts=()
if [ "$debs" -eq 1 ]; then
    for clone in "$first" "$second"; do
        say "building the Debian packages in $clone"
        start=$SECONDS
        # The tests are ./test.sh's; dpkg-buildpackage writes the packages beside the clone.
        as_builder "$clone" env DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
            nice dpkg-buildpackage --build=binary --no-sign -Pnocheck >"$clone.log" 2>&1 ||
            { tail -n 40 "$clone.log" >&2; exit 1; }
        mkdir -p "$clone/dist"
        mv "$clone"/../velquira*_*.deb "$clone/dist/"
        say "built in $((SECONDS - start)) s"
    done
    artefacts+=("$first"/dist/velquira_*.deb "$first"/dist/velquira-dbgsym_*.deb)
fi
if [ "$zip" -eq 1 ]; then
    for clone in "$first" "$second"; do
        say "building the Windows zip, installer and MSI in $clone"
        start=$SECONDS
        # Only the program and what the zip carries: the test programs' build is left out, by
        # a cache that tools/windows.sh's configure then starts from.
        mkdir -p "$clone/build-windows"
        echo "BUILD_TESTING:BOOL=OFF" >"$clone/build-windows/CMakeCache.txt"
        as_builder "$clone" ./tools/windows.sh >/dev/null
        say "built in $((SECONDS - start)) s"
    done
    artefacts+=("$first"/dist/Velquira-*-win64.zip "$first"/dist/Velquira-*-win64-setup.exe
        "$first"/dist/Velquira-*-win64.msi)
fi
if [ "$web" -eq 1 ]; then
    for clone in "$first" "$second"; do
        say "building the page for a browser in $clone"
        start=$SECONDS
        as_builder "$clone" ./tools/web.sh >/dev/null
        say "built in $((SECONDS - start)) s"
    done
    mapfile -t -O "${#artefacts[@]}" artefacts < <(find "$first/dist/web" -type f | sort)
    [ "$(cd "$first/dist/web" && find . -type f | sort)" = "$(cd "$second/dist/web" && find . -type f | sort)" ] ||
        { echo "reproduce: the two builds of dist/web/ hold different files" >&2; exit 1; }
fi

status=0
for a in "${artefacts[@]}"; do
    b=$second/${a#"$first"/}
    name=$(basename "$a")
    if [ ! -f "$b" ]; then
        echo "reproduce: the second build made no $name" >&2
        status=1
        continue
    fi
    if cmp -s "$a" "$b"; then
        say "$name: identical ($(stat -c %s "$a") bytes, sha256 $(sha256sum <"$a" | cut -c1-16)…)"
        identical=1
    else
        echo "reproduce: $name differs between the two builds" >&2
        identical=0
        status=1
    fi
    if command -v diffoscope >/dev/null && { [ "$identical" -eq 0 ] || [ "$diffoscope" -eq 1 ]; }; then
        diffoscope --text - "$a" "$b" && say "diffoscope $name: no differences"
    elif [ "$identical" -eq 0 ]; then
        cmp "$a" "$b" || true
    fi
done
exit "$status"
