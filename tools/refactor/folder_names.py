#!/usr/bin/env python3
"""Moves game files onto their folder's name header; safe to run again.

    tools/refactor/folder_names.py [game folder]

The game folder defaults to game/. The build's generator
(tools/vantor_game_names.cpp) writes game/<folder>/folder_names.h for every
folder of the game's code: the script and global slots its files name and
the instance variables its instance_variables.txt lists. This script works
from the tree as it stands, so it can run again after other changes:
- a file's `GameVariable v_<a>("<a>");` handles (also several on one line)
  move into its folder's instance_variables.txt and out of the file, with
  the comment heading a group of them that is left empty;
- `#include "game/global_names.h"` and `#include "game/script_names.h"`
  become `#include "game/<folder>/folder_names.h"`, which is also included
  where a file now names a listed handle;
- a file moved from another folder (it includes that folder's header) takes
  the handles it names from that folder's list into its own, and its own
  folder's header instead;
- an anonymous namespace left empty goes, and so do the blank lines a
  dropped block leaves.
A handle whose name differs from its variable's, one declared by a macro or
as an array, stays the file's own; so does a plain handle of the same name
anywhere that file's folder headers reach (the two would be ambiguous), and
that name is not listed for those folders. Prints a count of the files changed
and of the handles moved; warns of a listed name a file also declares for
itself in another form (that file then fails to compile).
"""
import os
import re
import sys

HEADER = 'folder_names.h'
LIST = 'instance_variables.txt'
LEGACY = ('game/global_names.h', 'game/script_names.h')
DECLARATION = re.compile(r'^GameVariable (v_\w+\("\w+"\)(?:, v_\w+\("\w+"\))*);[ \t]*$')
DECLARATOR = re.compile(r'v_(\w+)\("(\w+)"\)')
OTHER_DECLARATION = re.compile(r'^\s*GameVariable\b(.*)$', re.M)
OTHER_HANDLE = re.compile(r'\b(v_\w+)\s*[(\[{=]')
MACRO = re.compile(r'^#define (\w+)\((\w+)\)[^\n]*\bGameVariable v_##\2\b', re.M)
INCLUDE = re.compile(r'^#include "(game/[^"]+)"\n', re.M)
EMPTY_NAMESPACE = re.compile(r'\nnamespace \{\n\s*\}  // namespace\n')
LIST_HEAD = ('# Instance variables the code of %s/ names, one a line: each is the handle\n'
             '# v_<name> of the generated %s (tools/vantor_game_names.cpp).\n')


def is_plain(declarator):
    own, name = declarator
    return own == name and not name.startswith('_')


class Source:
    """One game file as read: its handles and the game headers it includes."""

    def __init__(self, game, path):
        self.path = path
        self.folder = os.path.relpath(os.path.dirname(path), os.path.dirname(game)).replace(os.sep, '/')
        with open(path) as f:
            self.text = f.read()
        self.plain = []  # names of the plain handles, in order
        self.own = set()  # handles the file keeps whatever the lists say
        for line in self.text.split('\n'):
            m = DECLARATION.match(line)
            declarators = DECLARATOR.findall(m.group(1)) if m else []
            if m and all(is_plain(d) for d in declarators) and \
                    ', '.join('v_%s("%s")' % d for d in declarators) == m.group(1):
                self.plain += [name for name, _ in declarators]
                continue
            other = OTHER_DECLARATION.match(line)
            if other:
                self.own |= {h[2:] for h in OTHER_HANDLE.findall(other.group(1))}
        for macro, _ in MACRO.findall(self.text):
            self.own |= set(re.findall(r'^%s\((\w+)\)' % re.escape(macro), self.text, re.M))
        self.includes = INCLUDE.findall(self.text)
        self.header = self.folder + '/' + HEADER
        # Another folder's header: the file was moved here from that folder.
        self.foreign = [h for h in self.includes if h.endswith('/' + HEADER) and h != self.header]
        self.takes_header = bool(self.plain) or bool(self.foreign) or self.header in self.includes or \
            any(h in self.includes for h in LEGACY)


def read_list(path):
    names = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                name, _, comment = line.partition('#')
                name = name.strip()
                if name:
                    names[name] = comment.strip()
    return names


def write_list(path, folder, names):
    text = LIST_HEAD % (folder, folder + '/' + HEADER)
    for name in sorted(names, key=lambda n: (n.lower(), n)):
        text += name + ('  # ' + names[name] if names[name] else '') + '\n'
    old = None
    if os.path.exists(path):
        with open(path) as f:
            old = f.read()
    if old != text:
        with open(path, 'w') as f:
            f.write(text)


def seen_folders(sources):
    """For each file, the folders whose header it reaches through its includes."""
    by_path = {s.path: s for s in sources}
    memo = {}

    def reach(source, visiting):
        if source.path in memo:
            return memo[source.path]
        if source.path in visiting:
            return set()
        visiting.add(source.path)
        folders = {source.folder} if source.takes_header else set()
        for include in source.includes:
            other = by_path.get(os.path.join(game_root, include))
            if other is not None:
                folders |= reach(other, visiting)
        visiting.discard(source.path)
        memo[source.path] = folders
        return folders

    return {s.path: reach(s, set()) for s in sources}


def add_include(text, header):
    line = '#include "%s"\n' % header
    if line in text:
        return text
    includes = list(re.finditer(r'^#include "([^"]+)"\n', text, re.M))
    if not includes:
        return text
    for m in includes[1:]:
        if m.group(1) > header:
            return text[:m.start()] + line + text[m.start():]
    last = includes[-1]
    return text[:last.end()] + line + text[last.end():]


def rewrite(source, listed):
    """The file's text with its listed handles dropped and its header included."""
    lines = source.text.split('\n')
    drop = [False] * len(lines)
    moved = 0
    for i, line in enumerate(lines):
        m = DECLARATION.match(line)
        if not m:
            continue
        declarators = DECLARATOR.findall(m.group(1))
        if not all(is_plain(d) for d in declarators):
            continue
        kept = [d for d in declarators if d[0] not in listed]
        moved += len(declarators) - len(kept)
        if kept:
            lines[i] = 'GameVariable %s;' % ', '.join('v_%s("%s")' % d for d in kept)
        else:
            drop[i] = True
    # A comment heading a group of handles all dropped goes with them.
    i = 0
    while i < len(lines):
        if not lines[i].startswith('//'):
            i += 1
            continue
        start = i
        while i < len(lines) and lines[i].startswith('//'):
            i += 1
        end = i
        while end < len(lines) and lines[end].strip() and DECLARATION.match(lines[end]):
            end += 1
        if end > i and all(drop[i:end]) and (end == len(lines) or not lines[end].strip()):
            for j in range(start, i):
                drop[j] = True
    text = '\n'.join(line for line, dropped in zip(lines, drop) if not dropped)
    legacy_lines = [m for m in INCLUDE.finditer(text) if m.group(1) in LEGACY + tuple(source.foreign)]
    at = legacy_lines[0].start() if legacy_lines else -1
    for legacy in LEGACY + tuple(source.foreign):
        text = text.replace('#include "%s"\n' % legacy, '')
    if source.takes_header:
        if at >= 0 and not INCLUDE.search(text):
            text = text[:at] + '#include "%s"\n' % source.header + text[at:]
        else:
            text = add_include(text, source.header)
    if text != source.text:
        text = EMPTY_NAMESPACE.sub('\n', text)
        text = re.sub(r'\n{3,}', '\n\n', text)
        text = re.sub(r'(namespace \{\n)\n(?=\}  // namespace)', r'\1', text)
    return text, moved


def main(argv):
    global game_root
    game = os.path.normpath(argv[1] if len(argv) > 1 else 'game')
    game_root = os.path.dirname(game)
    paths = []
    for root, dirs, names in os.walk(game):
        dirs.sort()
        paths += [os.path.join(root, n) for n in sorted(names) if n.endswith(('.cpp', '.h'))]
    skip = (os.path.join('core', 'game_code.h'), os.path.join('core', 'game_code.cpp'))
    sources = [Source(game, p) for p in paths if not p.endswith(skip)]
    folders = sorted({s.folder for s in sources})
    lists = {f: read_list(os.path.join(game_root, f, LIST)) for f in folders}
    existing = {f: set(names) for f, names in lists.items()}
    for s in sources:
        for name in s.plain:
            lists[s.folder].setdefault(name, '')
    # A file moved from another folder takes the handles it names from that
    # folder's list into its own.
    for s in sources:
        for header in s.foreign:
            folder = header[:-len('/' + HEADER)]
            other = lists[folder] if folder in lists else read_list(os.path.join(game_root, folder, LIST))
            for name in sorted(set(re.findall(r'\bv_(\w+)\b', s.text)) & set(other)):
                lists[s.folder].setdefault(name, other[name])
    seen = seen_folders(sources)
    # A handle a file keeps for itself must not be listed where the file
    # sees the list: take such names out until nothing changes.
    changed = True
    while changed:
        changed = False
        for s in sources:
            kept = s.own | {n for n in s.plain if n not in lists[s.folder]}
            for folder in seen[s.path]:
                for name in kept & set(lists[folder]):
                    if name in existing[folder]:
                        if name in s.own:
                            sys.stderr.write('%s: declares v_%s for itself, listed in %s/%s\n'
                                             % (s.path, name, folder, LIST))
                        continue
                    del lists[folder][name]
                    changed = True
    changed_files = moved_total = 0
    for s in sources:
        text, moved = rewrite(s, lists[s.folder])
        moved_total += moved
        if text != s.text:
            with open(s.path, 'w') as f:
                f.write(text)
            changed_files += 1
    for folder in folders:
        if lists[folder]:
            write_list(os.path.join(game_root, folder, LIST), folder, lists[folder])
    print('%d files changed, %d handles moved to their folder\'s list' % (changed_files, moved_total))
    return 0


game_root = ''

if __name__ == '__main__':
    sys.exit(main(sys.argv))
