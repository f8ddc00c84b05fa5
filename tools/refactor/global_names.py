#!/usr/bin/env python3
"""Moves the game's global variable uses onto the shared name header; safe to run again.

    tools/refactor/global_names.py [file or folder ...]

The files default to game/. In each file it:
- rewrites `Global(v_<a>)` (and the inventory's `Inv_Global(v_<a>)`, a read
  that answers 0 for an unset global) to `Global(gv_<b>)` where the file
  declares `GameVariable v_<a>("<b>");`, or `M(<a>);` with a macro
  `#define M(name) GameVariable v_##name(#name)` (the build's generator writes
  a gv_<b> slot into game/global_names.h for every gv_ name the game's code
  uses);
- deletes that declaration once the file names v_<a> nowhere else (a handle
  the file also uses as an instance variable, passes on or lists stays), and
  the macro with its #undef once it declares nothing;
- includes game/global_names.h where the file now names a gv_ slot, and drops
  an anonymous namespace left empty and the blank line a dropped block leaves.
A handle declared in another file, or one whose name is no identifier, stays.
Prints the files it changed and a count of the rewritten uses.
"""
import os
import re
import sys

DECLARATION = re.compile(r'^[ \t]*GameVariable (\w+)\("(\w+)"\);[ \t]*(//[^\n]*)?\n', re.M)
MACRO = re.compile(r'^#define (\w+)\((\w+)\) GameVariable v_##\2\(#\2\)[ \t]*\n', re.M)
READERS = r'(Global|Inv_Global)'
DROPPED = '\0\n'
EMPTY_NAMESPACE = re.compile(r'\nnamespace \{\n\s*\}  // namespace\n\n?')
HEADER = 'game/global_names.h'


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


def macro_declaration(macro):
    return re.compile(r'^[ \t]*%s\((\w+)\);[ \t]*(//[^\n]*)?\n' % re.escape(macro), re.M)


def rewrite(text):
    """The file's text with its global uses on the shared slots, and the number of uses rewritten."""
    handles = {m.group(1): m.group(2) for m in DECLARATION.finditer(text)}
    macros = [m.group(1) for m in MACRO.finditer(text)]
    for macro in macros:
        handles.update({'v_' + m.group(1): m.group(1) for m in macro_declaration(macro).finditer(text)})
    count = 0
    for handle, name in handles.items():
        use = re.compile(r'\b%s\(\s*%s\s*\)' % (READERS, re.escape(handle)))
        text, n = use.subn(lambda m: '%s(gv_%s)' % (m.group(1), name), text)
        count += n
    if count == 0:
        return text, 0

    def unused(handle):
        # The declaration itself names the handle once.
        return len(re.findall(r'\b%s\b' % re.escape(handle), text)) == 1

    def drop_unused(m):
        handle = m.group(1)
        return DROPPED if handle in handles and unused(handle) else m.group(0)

    text = DECLARATION.sub(drop_unused, text)
    for macro in macros:
        # A handle the macro declares is named once, as the macro's argument.
        text = macro_declaration(macro).sub(
            lambda m: DROPPED if len(re.findall(r'\bv_%s\b' % m.group(1), text)) == 0 else m.group(0), text)
        if not macro_declaration(macro).search(text):
            text = re.sub(r'^#define %s\(.*\n' % re.escape(macro), DROPPED, text, flags=re.M)
            text = re.sub(r'^#undef %s[ \t]*\n' % re.escape(macro), DROPPED, text, flags=re.M)
    # A dropped block between two blank lines leaves one.
    text = re.sub(r'\n\n(?:%s)+\n' % re.escape(DROPPED), '\n\n', text)
    text = text.replace(DROPPED, '')
    text = EMPTY_NAMESPACE.sub('\n', text)
    text = add_include(text, HEADER)
    return text, count


def files_under(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, dirs, names in os.walk(path):
                dirs.sort()
                for name in sorted(names):
                    if name.endswith(('.cpp', '.h')):
                        yield os.path.join(root, name)
        else:
            yield path


def main(argv):
    paths = argv[1:] or ['game']
    changed = 0
    uses = 0
    for path in files_under(paths):
        with open(path) as f:
            text = f.read()
        new, count = rewrite(text)
        if new != text:
            with open(path, 'w') as f:
                f.write(new)
            changed += 1
            uses += count
            print(path)
    print('%d files changed, %d uses rewritten' % (changed, uses), file=sys.stderr)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
