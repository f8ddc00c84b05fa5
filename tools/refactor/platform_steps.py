#!/usr/bin/env python3
"""Finds the one-way platforms of the stage tables that the single jump does not reach from below.

    tools/refactor/platform_steps.py [content/stages or a table ...]

A one-way platform (a block row whose reason says "platform") holds the player once its feet
are no more than 2 px below the platform's top (the block lets the player through while the
feet are lower than 6 px above its centre). The single jump lifts the feet 34 px; so a platform
whose top lies more than 32 px (2 px spare) and at most 40 px above the ground under it (a
step one would jump; a moving platform is not a step) is one the single jump falls short of. Prints each, with the ground
under it; exits 1 when there is one.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ladder_ledges import read_terrain, read_text, CELL  # noqa: E402

# Block objects and their size; their origin is their middle.
BLOCKS = {'o_block_desert': (16, 16), 'o_blockmetal_6416': (64, 16), 'o_block_16161': (16, 16),
          'o_block_6416': (64, 16), 'o_blockmetal16': (16, 16), 'o_block_1616': (16, 16)}
HOLD_BELOW_TOP = 2
JUMP = 34
SPARE = 2
STEP = 40


def blocks(tsv, one_way):
    """The block rows (one-way platforms, or the solid others) as (line, left, right, top)."""
    out = []
    for number, line in enumerate(read_text(tsv).split('\n'), 1):
        fields = line.split('\t')
        if line.startswith('#') or len(fields) < 6 or fields[1] not in BLOCKS:
            continue
        if bool(re.search(r'\bplatform\b', fields[5])) != one_way or re.search(r'\bmove', fields[5]):
            continue
        w, h = BLOCKS[fields[1]]
        x, y = int(fields[2]), int(fields[3])
        out.append((number, x - w // 2, x + w // 2 - 1, y - h // 2))
    return out


def ground_under(cells, plats, left, right, top):
    """The highest walking height below `top` under the span, from terrain and other blocks."""
    best = None
    for cx in range(left // CELL * CELL, right + 1, CELL):
        for cy in range(top // CELL * CELL + CELL, top + STEP + CELL + 1, CELL):
            if (cx, cy) in cells and (cx, cy - CELL) not in cells and cy > top:
                best = cy if best is None else min(best, cy)
    for _, l, r, t in plats:
        if l <= right and left <= r and t > top:
            best = t if best is None else min(best, t)
    return best


def process(tsv):
    plats = blocks(tsv, True)
    if not plats:
        return 0
    grounds = plats + blocks(tsv, False)
    cells = read_terrain(tsv[:-4] + '.terrain')
    found = 0
    for number, left, right, top in plats:
        ground = ground_under(cells, grounds, left, right, top)
        if ground is None:
            continue
        need = ground - top - HOLD_BELOW_TOP
        if JUMP - SPARE < need and ground - top <= STEP:
            found += 1
            print('%s:%d: the platform %d..%d with its top at %d is %d px over the ground at %d: the feet must '
                  'rise %d px, the single jump %d' % (tsv, number, left, right, top, ground - top, ground, need, JUMP))
    return found


def main(argv):
    paths = argv or ['content/stages']
    total = 0
    for path in paths:
        names = [path] if path.endswith('.tsv') else [os.path.join(path, n) for n in sorted(os.listdir(path))]
        for name in names:
            if name.endswith('.tsv'):
                total += process(name)
    print('%d platforms out of the single jump\'s reach' % total)
    return 1 if total else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
