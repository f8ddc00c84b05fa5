#!/usr/bin/env python3
"""Writes what the rooms' codes do with arrivals and teleporters into the stage tables.

Reads the failure messages of StageWaysCodeTest (tests/game/levels/stage_ways_code_test.cpp),
one a line, "stages/<table>.tsv:<line>: code <n> keeps its arrival as from=...|notfrom=...|no filter"
or "... code <n> sets target=<x>,<y>", and puts that option into the options field of the row
(replacing any from=, notfrom= or target= it had), with code=room: the code that fails is the
room file's own (a row whose code the tables generate does what its options say). Re-runnable: a
row already stating what its code does is left as it is.

    build/asan/tests/test_game --gtest_filter='StageWaysCodeTest.*' > ways.log
    tools/refactor/stage_ways_options.py content ways.log
"""
import re
import sys

MESSAGE = re.compile(r'(stages/[^:]+\.tsv):(\d+): code (\d+) (?:keeps its arrival as (from=\S+|notfrom=\S+|no filter)|sets (target=\S+))')
STATED = ('from=', 'notfrom=', 'target=')


def main(content, log):
    edits = {}
    for text in open(log, encoding='utf-8'):
        m = MESSAGE.search(text)
        if not m:
            continue
        table, line, number, arrival, target = m.groups()
        option = arrival or target
        if option == 'no filter' or option == 'target=0,0':
            option = ''
        edits.setdefault(table, {})[int(line)] = (number, option)
    for table, rows in sorted(edits.items()):
        path = f'{content}/{table}'
        lines = open(path, encoding='utf-8').read().split('\n')
        for line, (number, option) in rows.items():
            fields = lines[line - 1].split('\t')
            if fields[0] != number:
                sys.exit(f'{table}:{line}: the row is not code {number}')
            kept = [o for o in fields[4].split() if o != '-' and not o.startswith(STATED)]
            if option:
                kept.append(option)
                if 'code=room' not in kept:
                    kept.append('code=room')
            fields[4] = ' '.join(kept) if kept else '-'
            lines[line - 1] = '\t'.join(fields)
        open(path, 'w', encoding='utf-8').write('\n'.join(lines))


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: stage_ways_options.py <content folder> <test log>')
    main(sys.argv[1], sys.argv[2])
