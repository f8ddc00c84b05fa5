#!/usr/bin/env python3
"""Names aliased assets by their alias in game code; safe to run again.

    tools/refactor/asset_aliases.py [file or folder ...]

Reads the alias column of content/objects.tsv (twelfth field),
content/sprites.tsv (eleventh) and content/sounds.tsv (fifth) and replaces
obj::<name> / spr::<name> / snd::<name> by their alias in the files
(default game/).
"""
import os
import re
import sys

TABLES = (('content/objects.tsv', 'obj', 11), ('content/sprites.tsv', 'spr', 10), ('content/sounds.tsv', 'snd', 4))


def aliases():
    found = {}
    for path, space, field in TABLES:
        with open(path) as f:
            for line in f:
                row = line.rstrip('\n').split('\t')
                if line.startswith('#') or len(row) <= field or row[field] in ('', '-'):
                    continue
                found['%s::%s' % (space, row[1])] = '%s::%s' % (space, row[field])
    return found


def files(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, _, names in os.walk(path):
                for name in sorted(names):
                    if name.endswith(('.cpp', '.h')):
                        yield os.path.join(root, name)
        else:
            yield path


def main(argv):
    table = aliases()
    pattern = re.compile(r'\b(?:obj|spr|snd)::\w+\b')
    changed = 0
    for path in files(argv[1:] or ['game']):
        with open(path) as f:
            text = f.read()
        new = pattern.sub(lambda m: table.get(m.group(0), m.group(0)), text)
        if new != text:
            with open(path, 'w') as f:
                f.write(new)
            changed += 1
    print('%d files changed' % changed)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
