#!/usr/bin/env bash
# Every C++ source of the project keeps the layout the root .clang-format gives it.
#   check_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
files=$(git ls-files '*.cpp' '*.hpp' 2>/dev/null || find core ui tests tools bench -name '*.[ch]pp')
clang-format --dry-run -Werror $files
echo "$(wc -w <<<"$files") files formatted"
