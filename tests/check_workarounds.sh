#!/usr/bin/env bash
# The workarounds and the table of them in docs/architecture.md agree: every comment that tells of
# one opens with "Workaround, seen with", each file holds as many such comments as the table has
# rows for it (its first path), and every name a row gives is found in the files it names.
#   check_workarounds.sh SOURCE_DIR
set -euo pipefail
cd "$1"

status=0
phrase='Workaround, seen with'
mapfile -t files < <({ git ls-files ui core tests tools packaging cmake 2>/dev/null ||
    find ui core tests tools packaging cmake -type f; } |
    grep -v -e '\.md$' -e '^tests/check_workarounds\.sh$')

# Each telling opens its comment: "// Workaround, seen with", "# …" or "<!-- …", nothing before.
if grep -nH "$phrase" "${files[@]}" | grep -vE ":[0-9]+:[[:space:]]*(//|#|<!--) $phrase"; then
    echo "the comments above tell of a workaround without opening with «$phrase …»" >&2
    status=1
fi

declare -A rows
while IFS= read -r where; do
    # shellcheck disable=SC2016 # the backquotes are the table's, not the shell's
    mapfile -t quoted < <(grep -oE '`[^`]+`' <<<"$where" | tr -d '`')
    paths=()
    names=()
    for token in "${quoted[@]}"; do
        if [[ $token == */* ]]; then paths+=("$token"); else names+=("$token"); fi
    done
    if [ "${#paths[@]}" -eq 0 ] || [ ! -f "${paths[0]}" ]; then
        echo "docs/architecture.md: a workaround's row names no file that exists: $where" >&2
        status=1
        continue
    fi
    rows[${paths[0]}]=$((${rows[${paths[0]}]:-0} + 1))
    for name in "${names[@]}"; do
        name=${name%.exe}
        if ! grep -qF -- "${name##*::}" "${paths[@]}"; then
            echo "docs/architecture.md: «$name» is not in ${paths[*]}" >&2
            status=1
        fi
    done
done < <(sed -n '/^## Workarounds/,/^## /p' docs/architecture.md | grep '^| ' | tail -n +2 |
    awk -F' [|] ' '{ print $2 }')

for file in "${files[@]}"; do
    found=$(grep -c "$phrase" "$file" || true)
    listed=${rows[$file]:-0}
    if [ "$found" -ne "$listed" ]; then
        echo "$file: $found workarounds in the code, $listed in docs/architecture.md's table" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "${#rows[@]} files' workarounds, each in docs/architecture.md's table"
exit "$status"
