#!/usr/bin/env bash
# The same look on every Qt: the screenshots of every window and box (what the screenshots
# drawer saves) built from the last commit in a clean chroot of each release, compared pixel by
# pixel with Debian 12's. A window may differ in the smoothing of its letters alone: drawn a second
# time with every text left out, each must be the same to the pixel, or the run fails.
#   tools/compare-looks.sh [--dist trixie | --dist sid]...   (default: both)
# Writes dist/looks/DIST/ (the pictures, as drawn there) and prints per window the pixels that
# differ from Debian 12's, with the text and without it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
    echo "usage: $0 [--dist trixie | --dist sid]..." >&2
    exit 2
}
dists=()
while [ $# -gt 0 ]; do
    case "$1:${2-}" in
    --dist:trixie | --dist:sid) dists+=("$2") ;;
    *) usage ;;
    esac
    shift 2
done
[ ${#dists[@]} -gt 0 ] || dists=(trixie sid)

velquira_extra_packages=(git autopkgtest imagemagick)
VELQUIRA_SETUP=extra
# shellcheck source=tools/setup.sh
source ./tools/setup.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/velquira-looks.XXXXXX")
trap 'rm -rf "$work"' EXIT
out=$root/dist/looks
mkdir -p "$out"

# The source tree of the last commit, with one "test" in place of the package's: it builds the
# screenshots drawer and draws every window twice into the test's artifacts.
git archive --format=tar --prefix=src/ HEAD | tar -x -C "$work"
cat >"$work/src/debian/tests/control" <<'CONTROL'
Tests: looks
Depends: cmake, ninja-build, g++, qt6-base-dev, libgl-dev, fonts-liberation, fonts-dejavu-core
Restrictions: allow-stderr
CONTROL
cat >"$work/src/debian/tests/looks" <<'LOOKS'
#!/bin/sh
set -e
cmake -S . -B "$AUTOPKGTEST_TMP/build" -G Ninja -DBUILD_TESTING=OFF >/dev/null
cmake --build "$AUTOPKGTEST_TMP/build" --target velquira_screenshots >/dev/null
drawer=$AUTOPKGTEST_TMP/build/tools/velquira_screenshots
QT_QPA_PLATFORM=offscreen "$drawer" "$AUTOPKGTEST_ARTIFACTS/with-text"
QT_QPA_PLATFORM=offscreen "$drawer" --without-text "$AUTOPKGTEST_ARTIFACTS/without-text"
LOOKS
chmod +x "$work/src/debian/tests/looks"

# draw DIST: the pictures built in a clean chroot of DIST, in $out/DIST/{with,without}-text/.
draw() {
    local dist=$1 tarball
    tarball=$(./tools/chroot.sh --dist "$dist")
    say "drawing the windows on Debian $dist"
    rm -rf "${out:?}/$dist" "$work/run-$dist"
    if ! autopkgtest --output-dir="$work/run-$dist" --apt-upgrade "$work/src/" \
        -- unshare --release="$dist" --tarball="$tarball" >"$work/$dist.log" 2>&1; then
        tail -n 40 "$work/$dist.log" >&2
        echo "compare-looks: the windows could not be drawn on $dist" >&2
        exit 1
    fi
    mkdir -p "$out/$dist"
    cp -r "$work/run-$dist/artifacts/." "$out/$dist/"
}

draw bookworm
status=0
for dist in "${dists[@]}"; do
    draw "$dist"
    for mode in with-text without-text; do
        line="$dist, $mode:"
        for picture in "$out/bookworm/$mode"/*.png; do
            name=$(basename "$picture" .png)
            # (compare prints the count on standard error, and ends with status 1 when there is any)
            count=$(compare -metric AE "$picture" "$out/$dist/$mode/$name.png" null: 2>&1 || true)
            line+=" $name $count"
            if [ "$mode" = without-text ] && [ "$count" != 0 ]; then
                status=1
            fi
        done
        echo "$line"
    done
done
[ "$status" -eq 0 ] || echo "compare-looks: a window differs in more than its letters" >&2
exit "$status"
