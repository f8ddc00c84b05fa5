#!/usr/bin/env python3
"""Moves compiled functions onto the signature that returns its value; safe to run again.

    tools/refactor/value_results.py [file or folder ...]

Every function written with the script signature

    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

(any leading parameters of its own, on one line or wrapped) becomes

    RValue name(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args)

and every `self, other, result, argc, argv` it passes on (its ScriptFrame, a
shared unit it forwards to) becomes `self, other, argc, args`; a helper
given the frame (`RValue* Name(ScriptFrame& frame, ...)`) that returns what
the frame's ret gives returns an RValue too. A head that
fits in the line width once shorter is joined onto one line; a longer one is
wrapped after the last parameter that fits, the rest under the first
parameter. Nothing else in a file changes. Default: game/.
"""
import os
import re
import sys

WIDTH = 120
OLD_TAIL = (r'ZMObjectBase\*\s+self,\s*ZMObjectBase\*\s+other,\s*RValue\*\s+result,\s*int\s+argc,\s*'
            r'RValue\*\*\s+argv\)')
NEW_TAIL = 'ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args)'
# The return type, the name (qualified or a macro parameter) and the
# function's own leading parameters, which hold no parentheses.
HEAD = re.compile(r'RValue\*(?P<space>[ \t]+)(?P<name>[A-Za-z_][\w:#]*)\((?P<lead>[^()]*?)' + OLD_TAIL)
PASSED = re.compile(r'\bself,\s*other,\s*result,\s*argc,\s*argv\)')
# A helper given the script's frame that returns what the frame's ret gives.
FRAME_HELPER = re.compile(r'\bRValue\*(\s+[A-Za-z_]\w*\(ScriptFrame&)')


def wrap(prefix, params, suffix):
    """One line of `prefix + params joined + suffix` when it fits, else wrapped under the first parameter."""
    one = prefix + ', '.join(params) + suffix
    if len(one.split('\n')[-1]) <= WIDTH or len(params) == 1:
        return one
    column = len(prefix.split('\n')[-1])
    lines = []
    current = prefix + params[0]
    for p in params[1:]:
        if len((current + ', ' + p).split('\n')[-1]) + (len(suffix) if p is params[-1] else 1) <= WIDTH:
            current += ', ' + p
        else:
            lines.append(current + ',')
            current = ' ' * column + p
    return '\n'.join(lines + [current + suffix])


def split_params(lead):
    """The leading parameters, stripped, split at their commas."""
    lead = ' '.join(lead.split())
    return [p.strip() for p in lead.split(',') if p.strip()]


def rewrite(text):
    """The text with every script-signature head and passed-on argument list moved; and how many changed."""
    count = 0
    out = []
    pos = 0
    for m in HEAD.finditer(text):
        line_start = text.rfind('\n', 0, m.start()) + 1
        # What stands on the line before the head (indent, `static`, a template head).
        before = text[line_start:m.start()]
        # A head ends at `)`: the rest of its last line (` {`, ` { ... }`, `;`) counts for the width.
        line_end = text.find('\n', m.end())
        rest = text[m.end():line_end if line_end >= 0 else len(text)]
        params = split_params(m.group('lead')) + ['ZMObjectBase* self', 'ZMObjectBase* other', 'int argc',
                                                    'const RValue* args']
        prefix = before + 'RValue' + m.group('space') + m.group('name') + '('
        head = wrap(prefix, params, ')' + rest)
        out.append(text[pos:line_start])
        out.append(head[:len(head) - len(rest)])
        pos = m.end()
        count += 1
    out.append(text[pos:])
    text = ''.join(out)
    text, passed = PASSED.subn('self, other, argc, args)', text)
    text, helpers = FRAME_HELPER.subn(r'RValue\1', text)
    return text, count + passed + helpers


def files(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
            continue
        for root, _, names in os.walk(path):
            for name in sorted(names):
                if name.endswith(('.cpp', '.h')):
                    yield os.path.join(root, name)


def main(argv):
    total = 0
    changed = 0
    for path in files(argv[1:] or ['game']):
        with open(path, encoding='utf-8') as f:
            text = f.read()
        new, count = rewrite(text)
        if new != text:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(new)
            changed += 1
            total += count
    print('%d changes in %d files' % (total, changed))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
