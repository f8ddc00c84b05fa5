#!/usr/bin/env bash
# Lists pairs of engine folders that include each other both ways, counting
# only includes without an "// upward:" comment (the comment says why a lower
# folder includes a higher one). Fails when such a pair exists.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# One awk pass over every engine source: count, per pair of folders, the files
# of the first that include the second.
find engine \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 awk '
    FNR == 1 { split(FILENAME, part, "/"); from = part[2]; delete seen }
    /^[[:space:]]*#[[:space:]]*include[[:space:]]+"engine\/[a-z_]+\// && !/\/\/ upward:/ {
        to = $0
        sub(/^[^"]*"engine\//, "", to)
        sub(/\/.*/, "", to)
        if (to != from && !((from, to) in seen)) { seen[from, to] = 1; count[from ">" to]++ }
    }
    END {
        status = 0
        n = 0
        for (key in count) keys[++n] = key
        # insertion sort keeps the listing in a fixed order
        for (i = 2; i <= n; i++) { k = keys[i]; for (j = i - 1; j > 0 && keys[j] > k; j--) keys[j + 1] = keys[j]; keys[j + 1] = k }
        for (i = 1; i <= n; i++) {
            split(keys[i], pair, ">")
            back = pair[2] ">" pair[1]
            if (pair[1] < pair[2] && (back in count)) {
                printf "%-10s <-> %-10s %4d / %d files\n", pair[1], pair[2], count[keys[i]], count[back]
                status = 1
            }
        }
        if (status == 0) print "check_include_pairs: no engine folders include each other both ways"
        exit status
    }' || exit 1
