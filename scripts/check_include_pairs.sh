#!/usr/bin/env bash
# Lists pairs of engine folders that include each other both ways, counting
# only includes without an "// upward:" comment (the comment says why a lower
# folder includes a higher one). Fails when such a pair exists.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

declare -A count
while IFS= read -r file; do
    from="$(cut -d/ -f2 <<<"$file")"
    while IFS= read -r to; do
        [[ -z "$to" || "$to" == "$from" ]] && continue
        count["$from>$to"]=$(( ${count["$from>$to"]:-0} + 1 ))
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"engine/[a-z_]+/' "$file" | grep -v '// upward:' |
             sed -E 's/.*"engine\/([a-z_]+)\/.*/\1/' | sort -u)
done < <(find engine -name '*.cpp' -o -name '*.h' | sort)

status=0
for key in $(printf '%s\n' "${!count[@]}" | sort); do
    from="${key%%>*}"
    to="${key##*>}"
    if [[ "$from" < "$to" && -n "${count["$to>$from"]:-}" ]]; then
        printf '%-10s <-> %-10s %4d / %d files\n' "$from" "$to" "${count[$key]}" "${count["$to>$from"]}"
        status=1
    fi
done
if [[ $status -eq 0 ]]; then
    echo "check_include_pairs: no engine folders include each other both ways"
fi
exit $status
