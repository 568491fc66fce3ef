#!/usr/bin/env bash
# Every C++ source of the project keeps the layout the root .clang-format gives it.
#   check_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' 2>/dev/null || find core ui tests tools bench -name '*.[ch]pp')
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} files formatted"
