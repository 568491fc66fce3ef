#!/usr/bin/env bash
# The layers include only downwards: the core includes neither Qt nor the windows, and no window
# includes the program that creates and connects it. Only the program and the entry point do.
#   check_layering.sh SOURCE_DIR
set -euo pipefail
cd "$1"

status=0
if grep -rnE '^#include [<"](Q|ui/)' core; then
    echo "core/ includes Qt or ui/ (above)" >&2
    status=1
fi
while read -r file; do
    case "$file" in
    ui/program.cpp | ui/main.cpp | ui/include/ui/program.hpp) continue ;;
    esac
    if grep -n '^#include "ui/program.hpp"' "$file"; then
        echo "$file includes ui/program.hpp: a window signals, and the program connects it" >&2
        status=1
    fi
done < <(find ui -name '*.[ch]pp' | sort)
[ "$status" -eq 0 ] && echo "core/ and the windows include nothing above them"
exit "$status"
