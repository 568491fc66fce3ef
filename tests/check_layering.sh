#!/usr/bin/env bash
# The layers include only downwards: the core includes neither Qt nor the windows, and no window
# includes the program that creates and connects it (only the program and the entry point do), nor
# another window.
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
# Windows never talk to each other, so no window's unit includes another window's header.
windows=(mainwindow page signswindow messagebox)
for window in "${windows[@]}"; do
    for other in "${windows[@]}"; do
        [ "$other" = "$window" ] && continue
        for file in "ui/$window.cpp" "ui/include/ui/$window.hpp"; do
            if grep -n "^#include \"ui/$other.hpp\"" "$file"; then
                echo "$file includes ui/$other.hpp: windows never talk to each other" >&2
                status=1
            fi
        done
    done
done
[ "$status" -eq 0 ] && echo "core/ and the windows include nothing above them, and no window another"
exit "$status"
