#!/usr/bin/env bash
# Builds tools/artwork.cpp and redraws every picture in resources/ with it; running it again
# gives the same files. Needs g++, pkg-config, qt6-base-dev, imagemagick and the DejaVu and
# Liberation fonts.
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
resources=$(dirname "$tools")/resources

for tool in g++ pkg-config convert; do
    command -v "$tool" >/dev/null || { echo "make-artwork: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d /tmp/velquira-artwork.XXXXXX)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046  # pkg-config's flags are meant to split into words
g++ -std=c++20 -O2 -fPIC -Wall -Wextra -o "$work/artwork" "$tools/artwork.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen "$work/artwork" "$resources" "$work/frames"

# Every frame whole (no optimising into patches), 20/100 s each, looping for ever.
convert -delay 20 -loop 0 "$work"/frames/banner-*.png "$resources/banner.gif"

echo "make-artwork: pictures written to $resources"
