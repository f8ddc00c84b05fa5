#!/usr/bin/env python3
"""Names the game's script frames by their ids; safe to run again.

    tools/refactor/frame_ids.py [game folder]

The game folder defaults to game/. A frame named by its text,
`ScriptFrame frame("<name>", ...)`, becomes `ScriptFrame frame(fr_<name>, ...)`:
the build's generator (tools/vantor_game_names.cpp) gives every fr_<name> a
file names its id in the file's folder header, game/<folder>/folder_names.h,
and the id names the text <name> in the game's table of frame names, so every
trace shows the same text. A file whose frame this changes includes its
folder's header (added among its includes where it is missing). A frame
whose name is computed (a variable, a call) keeps it. The generator refuses
a frame still named by its text, and names this script. Prints a count of
the files changed and of the frames named by id.
"""
import os
import re
import sys

HEADER = 'folder_names.h'
FRAME = re.compile(r'(\bScriptFrame \w+\()"([A-Za-z_]\w*)"(?=\s*,)')


def add_include(text, header):
    """The text with `#include "<header>"` among its includes, in name order."""
    line = '#include "%s"\n' % header
    if line in text:
        return text
    includes = list(re.finditer(r'^#include "([^"]+)"\n', text, re.M))
    if not includes:
        return line + text
    for m in includes[1:]:
        if m.group(1) > header:
            return text[:m.start()] + line + text[m.start():]
    last = includes[-1]
    return text[:last.end()] + line + text[last.end():]


def folder_header(game, path):
    folder = os.path.relpath(os.path.dirname(path), os.path.dirname(game)).replace(os.sep, '/')
    return folder + '/' + HEADER


def rewrite(text, header):
    """The text with its frames named by id, and how many changed."""
    text, count = FRAME.subn(r'\1fr_\2', text)
    if count:
        text = add_include(text, header)
    return text, count


def main(argv):
    game = os.path.normpath(argv[1] if len(argv) > 1 else 'game')
    changed_files = frames = 0
    for root, dirs, names in os.walk(game):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(root, name)
            with open(path) as f:
                text = f.read()
            new_text, count = rewrite(text, folder_header(game, path))
            if new_text != text:
                with open(path, 'w') as f:
                    f.write(new_text)
                changed_files += 1
                frames += count
    print('%d files changed, %d frames named by id' % (changed_files, frames))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
