#!/usr/bin/env python3
"""Finds, and with --fix mends, the ladders of the stage tables that a person cannot climb onto their ledge.

    tools/refactor/ladder_ledges.py [--fix] [content/stages or a table ...]

A ladder is a column of `o_stage_ladder` rows (one x, pieces 32 px apart). The climbing player
hangs with its feet at y and its 14 px box from x - 7 to x + 6, x being the ladder's x (the
left edge of the 16 px piece). Held up, it climbs until its feet leave the top piece and then
rises some 10 px more before it falls back; off the ladder (or jumping off it) it moves
sideways. So a ladder serves a ledge beside its top when:

- the climbing box meets no solid cell from the ladder's last piece up to the head of a player
  at its top (else the head stops under the ledge);
- the ledge's edge lies 1 px beside the climbing box (the ladder's x is 8 px before a ledge on
  its right, 8 px past one on its left), so that one step sideways puts the player over it;
- the top piece stands one piece (32 px) above the ledge's walking height, so that the player
  at the top of the climb is above the ledge, not under it.

The ledge served is the walkable surface (a solid cell with two free cells above it) nearest
beside the column's top, its walking height between 48 px above the top and 64 px below it and
at least a piece above the ladder's foot; a column between two ledges serves either. Pieces
at two x side by side make one ladder that is left as it is.
With --fix the column moves to that x and is rebuilt from the new top down to its old foot;
rows keep their reason. Running it again changes nothing. The figures are those of
tools/content/ladder_rule.h, which the content tool's stage checks read too: they refuse a
table this script would report (`vantor_content_data --check` and `--rooms`).
"""
import os
import re
import sys

SOLID = set('#sbcwx^/')
CELL = 16


def read_rule(path=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content', 'ladder_rule.h')):
    """The rule's figures, from the header the content tool's check reads them from."""
    with open(path) as f:
        found = dict(re.findall(r'constexpr int32_t kLadder(\w+) = (-?\d+);', f.read()))
    return {name: int(found[name]) for name in
            ('Piece', 'HalfLeft', 'HalfRight', 'Head', 'Gap', 'SideReach', 'RiseAbove', 'RiseBelow')}


RULE = read_rule()
PIECE = RULE['Piece']
HALF_LEFT, HALF_RIGHT = RULE['HalfLeft'], RULE['HalfRight']  # the climbing box: x - 7 .. x + 6
HEAD = RULE['Head']  # its top over the feet
GAP = RULE['Gap']  # px between the climbing box and the ledge's edge
SIDE_REACH = RULE['SideReach']  # px beside the box in which a ledge counts as served
RISE_ABOVE = RULE['RiseAbove']
RISE_BELOW = RULE['RiseBelow']


def read_text(path):
    with open(path) as f:
        return f.read()


def write_text(path, text):
    with open(path, 'w') as f:
        f.write(text)


def read_terrain(path):
    cells = set()
    if not os.path.exists(path):
        return cells
    lines = read_text(path).split('\n')
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith('grid '):
            parts = line.split()
            gx, gy = int(parts[2]), int(parts[3])
            row = 0
            i += 1
            while i < len(lines) and lines[i] != 'end':
                for col, ch in enumerate(lines[i]):
                    if ch in SOLID:
                        cells.add((gx + col * CELL, gy + row * CELL))
                row += 1
                i += 1
        i += 1
    return cells


def solid_at(cells, x, y):
    return (x // CELL * CELL, y // CELL * CELL) in cells


def box_meets(cells, left, right, top, bottom):
    for cx in range(left // CELL * CELL, right // CELL * CELL + 1, CELL):
        for cy in range(top // CELL * CELL, bottom // CELL * CELL + 1, CELL):
            if (cx, cy) in cells:
                return True
    return False


def columns(rows):
    """Ladder columns: lists of (line index, y) by x, split where pieces are not 32 px apart."""
    by_x = {}
    for index, fields in rows:
        by_x.setdefault(int(fields[2]), []).append((index, int(fields[3])))
    out = []
    for x, pieces in sorted(by_x.items()):
        pieces.sort(key=lambda p: p[1])
        run = [pieces[0]]
        for p in pieces[1:]:
            if p[1] - run[-1][1] == PIECE:
                run.append(p)
            else:
                out.append((x, run))
                run = [p]
        out.append((x, run))
    return out


def surfaces(cells, left, right, top, bottom):
    """Walking heights of the surface cells with x in [left, right] and height in [top, bottom]."""
    found = []
    for cx in range(left // CELL * CELL, right // CELL * CELL + 1, CELL):
        for cy in range(top // CELL * CELL, bottom // CELL * CELL + 1, CELL):
            if cy >= 2 * CELL and (cx, cy) in cells and (cx, cy - CELL) not in cells and (cx, cy - 2 * CELL) not in cells:
                found.append((cx, cy))
    return found


def served_ledges(cells, x, top, foot):
    """(side, edge, height) of the ledges beside the column's top, the nearest first."""
    best = []
    for side in (1, -1):
        if side > 0:
            found = surfaces(cells, x + HALF_RIGHT + 1, x + HALF_RIGHT + SIDE_REACH, top - RISE_ABOVE, top + RISE_BELOW)
            found = [(cx, cy, cx) for cx, cy in found if (cx - CELL, cy) not in cells]
        else:
            found = surfaces(cells, x - HALF_LEFT - SIDE_REACH, x - HALF_LEFT - 1, top - RISE_ABOVE, top + RISE_BELOW)
            found = [(cx, cy, cx + CELL) for cx, cy in found if (cx + CELL, cy) not in cells]
        for cx, cy, edge in found:
            # A ledge is climbed to: it lies at least a piece above the ladder's foot.
            if cy > foot - PIECE:
                continue
            best.append(((abs(cy - (top + PIECE)), abs(edge - x)), (side, edge, cy)))
    return [ledge for _, ledge in sorted(best)]


def wanted(ledge):
    side, edge, height = ledge
    return (edge - HALF_RIGHT - 1 - GAP if side > 0 else edge + HALF_LEFT + GAP), height - PIECE


def check_column(cells, x, top, foot):
    """The faults of one column and its mended (x, top), or ([], None)."""
    faults = []
    ledges = served_ledges(cells, x, top, foot)
    # A column between two ledges (a hatch) serves either one.
    if not ledges or any(wanted(ledge) == (x, top) for ledge in ledges):
        return faults, None
    side, edge, height = ledges[0]
    want_x, want_top = wanted(ledges[0])
    if x != want_x:
        faults.append('x %d: the climbing box (%d..%d) should end %d px before the ledge edge at %d (x %d)' %
                      (x, x - HALF_LEFT, x + HALF_RIGHT, GAP, edge, want_x))
    if top != want_top:
        faults.append('top %d: should stand one piece above the ledge at height %d (top %d)' % (top, height, want_top))
    # Ground in the column above its last piece is in the way (the floor its foot stands in is not).
    if box_meets(cells, want_x - HALF_LEFT, want_x + HALF_RIGHT, want_top - HEAD, foot - PIECE - 1):
        faults.append('the climbing box at x %d meets solid ground between %d and %d' % (want_x, want_top - HEAD, foot))
        return faults, None
    return faults, (want_x, want_top)


def process(tsv, fix):
    terrain = tsv[:-4] + '.terrain'
    cells = read_terrain(terrain)
    lines = read_text(tsv).split('\n')
    rows = []
    for i, line in enumerate(lines):
        if line.startswith('#') or not line.strip():
            continue
        fields = line.split('\t')
        if len(fields) >= 6 and fields[0] == '-' and fields[1] == 'o_stage_ladder':
            rows.append((i, fields))
    if not rows:
        return 0
    reports = 0
    replace = {}
    spans = [(x, run[0][1], run[-1][1] + PIECE) for x, run in columns(rows)]
    for x, run in columns(rows):
        top = run[0][1]
        foot = run[-1][1] + PIECE
        # Pieces side by side or one on another at another x make one ladder: left as they are.
        if any(ox != x and abs(ox - x) < CELL and otop <= foot and top <= ofoot for ox, otop, ofoot in spans):
            continue
        faults, mended = check_column(cells, x, top, foot)
        if not faults:
            continue
        reports += 1
        print('%s: ladder at x %d, %d..%d: %s' % (tsv, x, top, foot, '; '.join(faults)))
        if fix and mended:
            new_x, new_top = mended
            template = lines[run[0][0]].split('\t')
            count = max(1, -(-(foot - new_top) // PIECE))
            # The old foot stays: the last piece ends at or below it, never 32 px past it.
            new_rows = []
            for k in range(count):
                fields = list(template)
                fields[2] = str(new_x)
                fields[3] = str(new_top + k * PIECE)
                new_rows.append('\t'.join(fields))
            replace[run[0][0]] = new_rows
            for index, _ in run[1:]:
                replace[index] = []
    if fix and replace:
        out = []
        for i, line in enumerate(lines):
            if i in replace:
                out.extend(replace[i])
            else:
                out.append(line)
        write_text(tsv, '\n'.join(out))
    return reports


def main(argv):
    fix = '--fix' in argv
    args = [a for a in argv if a != '--fix']
    paths = args or ['content/stages']
    total = 0
    for path in paths:
        names = [path] if path.endswith('.tsv') else [os.path.join(path, n) for n in sorted(
            os.listdir(path), key=lambda n: (int(re.match(r'\d+', n).group()) if re.match(r'\d+', n) else 0, n))]
        for name in names:
            if name.endswith('.tsv'):
                total += process(name, fix)
    print('%d ladder columns %s' % (total, 'mended or reported' if fix else 'to mend'))
    return 1 if total and not fix else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
