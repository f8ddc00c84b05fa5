#!/usr/bin/env bash
# Fails, listing each reference, when an engine area's library refers to a
# symbol that only a higher area's library defines: a declaration in a lower
# header of a function a higher area defines, or an extern declaration, that
# no include shows. A linker that resolves references backwards (lld) would
# link such a program; one that reads the libraries in order would not.
# Arguments: the area libraries bottom to top.
set -euo pipefail

libs=("$@")
if ((${#libs[@]} == 0)); then
    echo "usage: $0 LIBRARY..." >&2
    exit 2
fi

{
    rank=0
    for lib in "${libs[@]}"; do
        area="$(basename "$lib" .a)"
        area="${area#lib}"
        area="${area##*_}"
        # "library:member:value type symbol", undefined ones without a value.
        nm -A -g "$lib" | awk -F: -v rank="$rank" -v area="$area" '{
            n = split($NF, field, " ")
            type = field[n - 1]; symbol = field[n]
            if (type == "U") print "ref", rank, area "/" $(NF - 1), symbol
            else if (type != "w" && type != "v") print "def", rank, area, symbol
        }'
        rank=$((rank + 1))
    done
} | awk '
    $1 == "def" { if (!($4 in lowest) || $2 < lowest[$4]) { lowest[$4] = $2; owner[$4] = $3 }; next }
    $1 == "ref" { refs[++count] = $0 }
    END {
        bad = 0
        for (i = 1; i <= count; i++) {
            split(refs[i], f, " ")
            if ((f[4] in lowest) && lowest[f[4]] > f[2]) {
                print f[3] ": " f[4] " (defined in " owner[f[4]] ")"
                bad = 1
            }
        }
        exit bad
    }' > "${TMPDIR:-/tmp}/check_area_links.$$" && status=0 || status=$?

if ((status != 0)); then
    echo "References to higher areas (move the definition down, or the declaration up):" >&2
    c++filt < "${TMPDIR:-/tmp}/check_area_links.$$" | sort -u >&2
fi
rm -f "${TMPDIR:-/tmp}/check_area_links.$$"
if ((status == 0)); then
    echo "check_area_links: no area refers to a higher one"
fi
exit "$status"
