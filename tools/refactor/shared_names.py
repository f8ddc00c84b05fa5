#!/usr/bin/env python3
"""Moves game files onto the shared name headers; safe to run again.

    tools/refactor/shared_names.py <generated folder> [file or folder ...]

<generated folder> is the build's generated folder (build/asan/generated),
which holds game/builtin_names.h and game/script_names.h once the game's
code has been built. The files default to game/. In each file it:
- deletes `GameFunction fn_<a>("<b>");` and `const BuiltinName b_<a>("<b>");`
  where <b> has a slot in a shared header, renaming fn_<a> / b_<a> to the
  header's fn_<b> / b_<b> where the two names differ;
- names slots by their own type where code held them as GameFunction
  (`const GameFunction*` becomes `const NameSlot*`);
- replaces the shorthands files define for themselves (V, B) by the reading
  functions of engine/code/script_api.h (ReadVar, ReadBuiltin);
- includes the shared headers the file now names, and drops an anonymous
  namespace left empty.
Declarations of names no header has (a misspelt or unknown function) stay.
"""
import os
import re
import sys

FUNCTION = re.compile(r'^[ \t]*GameFunction fn_(\w+)\("(\w+)"\);[ \t]*(//[^\n]*)?\n', re.M)
VARIABLE = re.compile(r'^[ \t]*const BuiltinName b_(\w+)\("(\w+)"\);[ \t]*(//[^\n]*)?\n', re.M)
HELD_AS_FUNCTION = re.compile(r'\bGameFunction(\s*[*&])')
# The shorthands: one-line definitions of V and B returning a variable's or a
# builtin variable's value.
SHORTHAND_V = re.compile(
    r'^(?:inline |static )?CValue V\(ZMObjectBase\* \w+, const (?:NameSlot|GameVariable)& \w+\) \{ return Var\(\w+, \w+\)\.get\(\); \}\n',
    re.M)
SHORTHAND_B = re.compile(
    r'^(?:inline |static )?CValue B\(ZMObjectBase\* \w+, const BuiltinName& \w+\) \{ return Builtin\(\w+, \w+\)\.get\(\); \}\n',
    re.M)
EMPTY_NAMESPACE = re.compile(r'\nnamespace \{\n\s*\}  // namespace\n')
DECLARED = re.compile(r'^extern (?:const )?\w+ ((?:fn|b)_\w+);$', re.M)


def header_names(generated, name):
    with open(os.path.join(generated, 'game', name)) as f:
        return set(DECLARED.findall(f.read()))


def add_include(text, header):
    line = '#include "%s"\n' % header
    if line in text:
        return text
    includes = list(re.finditer(r'^#include "([^"]+)"\n', text, re.M))
    if not includes:
        return text
    for m in includes:
        if m.group(1) > header:
            return text[:m.start()] + line + text[m.start():]
    last = includes[-1]
    return text[:last.end()] + line + text[last.end():]


def rewrite(text, builtins, scripts):
    shared = builtins | scripts
    renames = {}

    def drop(prefix):
        def replace(m):
            own, name = m.group(1), m.group(2)
            if prefix + name not in shared:
                return m.group(0)
            if own != name:
                renames[prefix + own] = prefix + name
            return ''
        return replace

    text = FUNCTION.sub(drop('fn_'), text)
    text = VARIABLE.sub(drop('b_'), text)
    for own, name in renames.items():
        text = re.sub(r'\b%s\b' % re.escape(own), name, text)
    text = HELD_AS_FUNCTION.sub(r'NameSlot\1', text)
    if SHORTHAND_V.search(text):
        text = SHORTHAND_V.sub('', text)
        text = re.sub(r'(?<![\w.:>])V\(', 'ReadVar(', text)
    if SHORTHAND_B.search(text):
        text = SHORTHAND_B.sub('', text)
        text = re.sub(r'(?<![\w.:>])B\(', 'ReadBuiltin(', text)
    text = EMPTY_NAMESPACE.sub('\n', text)
    text = re.sub(r'\n{3,}', '\n\n', text)
    used = set(re.findall(r'\b(?:fn|b)_\w+\b', text))
    # A slot the file still declares for itself is its own.
    own = set(re.findall(r'^[ \t]*(?:GameFunction|const BuiltinName) ((?:fn|b)_\w+)\(', text, re.M))
    used -= own
    if used & builtins:
        text = add_include(text, 'game/builtin_names.h')
    if used & scripts:
        text = add_include(text, 'game/script_names.h')
    return text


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
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    builtins = header_names(argv[1], 'builtin_names.h')
    scripts = header_names(argv[1], 'script_names.h')
    changed = 0
    for path in files(argv[2:] or ['game']):
        if path.endswith(('game/core/game_code.h', 'game/core/game_code.cpp')):
            continue
        with open(path) as f:
            text = f.read()
        new = rewrite(text, builtins, scripts)
        if new != text:
            with open(path, 'w') as f:
                f.write(new)
            changed += 1
    print('%d files changed' % changed)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
