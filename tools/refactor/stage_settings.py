#!/usr/bin/env python3
"""Moves the stage units that only set variables or filter their instance into the stage tables.

    tools/refactor/stage_settings.py [root]
    build/asan/vantor_content_data --rooms content
    python3 tools/refactor/stage_settings_test.py      # its checks

In every room file under game/levels/ with a stage table (content/stages/<index>_<room>.tsv) it
finds the registrations of the shared units of game/levels/common/room_units.h that set
variables to constants or filter the instance (Units::RegisterSetOne / RegisterSetTwo /
RegisterSetTwoOnOneLine / RegisterHardMode, and GameInstanceCode(kRoom, n, ..., &Units::ExitTo /
Teleporter / OnlyFrom / HardMode / Note / SetOne / SetTwo / SetTwoOnOneLine<...>)), writes what
each does into the options of the table row of its number (`lid=1`, `destination=rm_a`,
`a=1;b=2` on one line, `target=x,y`, `from=rm_a`, `hard=1`, `noteText=408`) and takes the
registration out of the room file, with the file's variable handles nothing uses any more. Each
variable it moves gets its kind and object in content/stage_settings.tsv and its slot in
game/levels/common/stage_settings.cpp. A row that states what its code does (from=, notfrom=,
target=) while the room file keeps that code (its Registration names the number, and the generated
table does not give it) gets code=room. The content tool then generates
game/levels/common/stage_settings_table.inc from the tables.

The file's own units (UNIT(n), or a template by the code's number) whose body only sets variables
to constants (`Var(self, v_x) = 1;`, `= frame.call(fn_scr_text, 408);`) or filters
(StageCode_HardModeFilter, StageCode_EntryFilter, StageCode_ReverseEntryFilter), each line opened by
frame.line(1), frame.line(2), ... in turn, move the same way when GameInstanceCode(kRoom, n, false,
&Coden / &Name<n>) registers them; the unit goes once nothing names it.

A unit whose value is not a constant, whose row is missing or has a pre-create code as well, or
whose variable has no handle in the file, stays where it is. Safe to run again: a file with
nothing left to move comes out unchanged, and a row's statements are those of the code it had.
"""
import glob
import os
import re
import sys

VALUE = r'-?\d+|(?:rm|obj|snd)::\w+'
NUMS = r'\d+(?:\s*,\s*\d+)*'
REGISTER = re.compile(
    r'^[ \t]*Units::(RegisterSetOne|RegisterSetTwo|RegisterSetTwoOnOneLine|RegisterHardMode)<([^;]*?)>\(\);[ \t]*\n',
    re.M)
INSTANCE = re.compile(
    r'^[ \t]*GameInstanceCode\(kRoom,\s*(\d+),\s*(false|true),\s*&Units::(ExitTo|Teleporter|OnlyFrom|HardMode|Note|SetOne|'
    r'SetTwo|SetTwoOnOneLine)<([^;]*?)>\);[ \t]*\n', re.M)
# A unit of the file's own: its comment, head (a template by the code's number, or instance code n)
# and body.
# (Its further whole-number parameters come after the number: UNIT_T(name, int32_t a, int32_t b) or
# template <int32_t Number, int32_t a>.)
SIGNATURE = r'RValue (\w+)\(ZMObjectBase\* self, ZMObjectBase\* other, int argc, const RValue\* args\)'
OWN_UNIT = re.compile(
    r'((?:^//[^\n]*\n)*)^(?:template <int32_t Number((?:, int32_t \w+)*)>\n(?:(?:TEMPLATE_UNIT|ROOM_UNIT)\((\w+)\)|'
    + SIGNATURE + r')|UNIT_T\((\w+)((?:, int32_t \w+)+)\)|ROOM_UNIT\((\w+)\)|UNIT\((\d+)\)) \{\n(.*?)^\}\n(\n?)',
    re.M | re.S)
OWN_REGISTRATION = re.compile(
    r'^[ \t]*GameInstanceCode\(kRoom,\s*(\d+),\s*false,\s*&(?:Code(\d+)|(\w+)<(\d+)((?:,\s*-?\d+)*)>)\);[ \t]*\n', re.M)


def own_unit(m):
    """(name, parameters after the number, body, the FRAME argument) of an OWN_UNIT match."""
    if m.group(8):
        return 'Code' + m.group(8), [], m.group(9), m.group(8)
    name = m.group(3) or m.group(4) or m.group(5) or m.group(7)
    params = re.findall(r'int32_t (\w+)', m.group(2) or m.group(6) or '')
    return name, params, m.group(9), 'Number'


def substitute(body, params, values):
    for param, value in zip(params, values):
        body = re.sub(r'\b%s\b' % param, value, body)
    return body
HANDLE = re.compile(r'^[ \t]*GameVariable (v_\w+)\("(\w+)"\);[ \t]*\n', re.M)
KINDS = {'rm': 'room', 'obj': 'object', 'snd': 'sound'}
STATED = ('from=', 'notfrom=', 'target=')
PLACEMENT = ('layer=', 'precreate=', 'xscale=', 'yscale=', 'angle=', 'colour=', 'alpha=')


# The readable constants of objects and sounds (obj::enemy_parent is obj::obj_192): alias -> name.
ALIASES = {'obj': {}, 'snd': {}}


def read_aliases(root):
    for kind, file, field in (('obj', 'objects.tsv', 11), ('snd', 'sounds.tsv', 4)):
        for line in open(f'{root}/content/{file}', encoding='utf-8'):
            fields = line.rstrip('\n').split('\t')
            if not line.startswith('#') and len(fields) > field and fields[field] not in ('', '-'):
                ALIASES[kind][fields[field]] = fields[1]


def value_of(text):
    """(table value, kind) of a C++ constant, or None; a table names an object or sound by its name."""
    text = text.strip()
    if re.fullmatch(r'-?\d+', text):
        return text, 'number'
    m = re.fullmatch(r'(rm|obj|snd)::(\w+)', text)
    if not m:
        return None
    return ALIASES.get(m.group(1), {}).get(m.group(2), m.group(2)), KINDS[m.group(1)]


def args_of(text):
    return [a.strip() for a in text.split(',')]


def setting(handles, handle, value):
    """('var=value', var, kind) or None."""
    var = handles.get(handle)
    v = value_of(value)
    if var is None or v is None or var in ('tarx', 'tary'):
        return None
    return f'{var}={v[0]}', var, v[1]


def teleporter_target(handles, args):
    """'target=x,y' of tarx = x; tary = y (handles and values, in that order), or None."""
    x, y = value_of(args[1]), value_of(args[3])
    if (handles.get(args[0]), handles.get(args[2])) != ('tarx', 'tary') or not x or not y:
        return None
    return f'target={x[0]},{y[0]}' if x[1] == y[1] == 'number' else None


def statements_of(handles, unit, args):
    """The option words of a shared unit (args without the code number) and its variables, or None."""
    if unit in ('SetOne', 'RegisterSetOne'):
        s = setting(handles, args[0], args[1]) if len(args) >= 2 else None
        return ([s[0]], [s[1:]]) if s else None
    if unit in ('SetTwo', 'SetTwoOnOneLine', 'RegisterSetTwo', 'RegisterSetTwoOnOneLine'):
        if len(args) < 4:
            return None
        target = teleporter_target(handles, args[:4])
        if target and unit.endswith('OnOneLine'):
            return [target], []
        a, b = setting(handles, args[0], args[1]), setting(handles, args[2], args[3])
        if not a or not b:
            return None
        words = [a[0] + ';' + b[0]] if unit.endswith('OnOneLine') else [a[0], b[0]]
        return words, [a[1:], b[1:]]
    if unit == 'ExitTo':
        v = value_of(args[0])
        return ([f'destination={v[0]}'], [('destination', 'room')]) if v and v[1] == 'room' else None
    if unit == 'Teleporter':
        x, y = value_of(args[0]), value_of(args[1]) if len(args) > 1 else None
        if not x or not y or x[1] != 'number' or y[1] != 'number':
            return None
        return [f'target={x[0]},{y[0]}'], []
    if unit == 'OnlyFrom':
        v = value_of(args[0])
        return ([f'from={v[0]}'], []) if v and v[1] == 'room' else None
    if unit in ('HardMode', 'RegisterHardMode'):
        level = args[0] if args and args[0] else '1'
        return ([f'hard={level}'], []) if re.fullmatch(r'\d+', level) else None
    if unit == 'Note':
        v = value_of(args[0])
        return ([f'noteText={v[0]}'], [('noteText', 'text')]) if v and v[1] == 'number' else None
    return None


def own_statements(handles, body, frame):
    """The option words and variables of a unit body that only sets constants or filters, or None."""
    lines = [l.strip() for l in body.strip('\n').split('\n')]
    if len(lines) < 3 or lines[0] != f'FRAME({frame});' or lines[-1] != 'return frame.ret();':
        return None
    words, variables, line = [], [], 0
    for text in lines[1:-1]:
        m = re.fullmatch(r'frame\.line\((\d+)\);', text)
        if m:
            if int(m.group(1)) != line + 1 or (words and not words[-1]):
                return None
            line += 1
            words.append([])
            continue
        if not words:
            return None
        m = re.fullmatch(r'Var\(self, (v_\w+)\) = (-?\d+|(?:rm|obj|snd)::\w+);', text)
        if m and handles.get(m.group(1)) in ('tarx', 'tary'):
            # tarx then tary alone on their line: the row's target.
            words[-1].append(('tar', m.group(1), m.group(2)))
            continue
        if m:
            s = setting(handles, m.group(1), m.group(2))
            if not s:
                return None
            words[-1].append(s[0])
            variables.append(s[1:])
            continue
        m = re.fullmatch(r'Var\(self, (v_\w+)\) = frame\.call\(fn_scr_text, (\d+)\);', text)
        if m and handles.get(m.group(1)) not in (None, 'tarx', 'tary'):
            words[-1].append(f'{handles[m.group(1)]}={m.group(2)}')
            variables.append((handles[m.group(1)], 'text'))
            continue
        m = re.fullmatch(r'StageCode_HardModeFilter\(frame, (\d+)\);', text)
        if m:
            words[-1].append(f'hard={m.group(1)}')
            continue
        m = re.fullmatch(r'StageCode_(Reverse)?EntryFilter\(frame, \{([^}]*)\}\);', text)
        if m:
            rooms = [value_of(r) for r in args_of(m.group(2))]
            if not rooms or any(r is None or r[1] != 'room' for r in rooms):
                return None
            words[-1].append(('notfrom=' if m.group(1) else 'from=') + ','.join(r[0] for r in rooms))
            continue
        return None
    if not words or not words[-1]:
        return None
    for i, w in enumerate(words):
        tars = [s for s in w if isinstance(s, tuple)]
        if not tars:
            continue
        target = teleporter_target(handles, [tars[0][1], tars[0][2], tars[-1][1], tars[-1][2]]) if len(w) == 2 == len(tars) else None
        if not target or any(x.startswith('target=') for v in words for x in v if isinstance(x, str)):
            return None
        words[i] = [target]
    # A filter is a word of its own (the table reads it as one statement); so is a target.
    if any(len(w) > 1 and any(s.startswith(('from=', 'notfrom=', 'hard=')) for s in w) for w in words):
        return None
    return [';'.join(w) for w in words], variables


class Table:
    def __init__(self, path):
        self.path = path
        self.lines = open(path, encoding='utf-8').read().split('\n')
        self.changed = False

    def row(self, number):
        for i, line in enumerate(self.lines):
            fields = line.split('\t')
            if line and not line.startswith('#') and len(fields) >= 5 and fields[0] == str(number):
                return i, fields
        return None, None

    def rows(self):
        for i, line in enumerate(self.lines):
            fields = line.split('\t')
            if line and not line.startswith('#') and len(fields) >= 5:
                yield i, fields

    def set_options(self, i, fields, words):
        fields[4] = ' '.join(words) if words else '-'
        line = '\t'.join(fields)
        if line != self.lines[i]:
            self.lines[i] = line
            self.changed = True

    def save(self):
        if self.changed:
            open(self.path, 'w', encoding='utf-8').write('\n'.join(self.lines))


def placement_words(options):
    return [w for w in options.split() if w != '-' and (w.startswith(PLACEMENT))]


def is_statement(word):
    return word != '-' and not word.startswith(PLACEMENT)


def convert_file(path, table, kinds, moved):
    """Moves the file's shared units into the table; the (room, number, pre-create) moved."""
    text = open(path, encoding='utf-8').read()
    room = re.search(r'constexpr char kRoom\[\] = "(\w+)";', text).group(1)
    handles = {m.group(1): m.group(2) for m in HANDLE.finditer(text)}

    def unit_for(number, pre, words, variables):
        i, fields = table.row(number)
        if i is None or 'precreate=also' in fields[4].split():
            return False
        if pre != ('precreate=only' in fields[4].split()):
            return False
        obj = fields[1]
        if any(var in kinds and kinds[var][0] != kind for var, kind in variables):
            return False  # a variable takes one kind of value
        for var, kind in variables:
            kinds.setdefault(var, [kind, set()])[1].add(obj)
        table.set_options(i, fields, placement_words(fields[4]) + words)
        moved.add((room, number, pre))
        return True

    def register(m):
        unit, args = m.group(1), args_of(m.group(2))
        if unit == 'RegisterHardMode':
            head, numbers = args[:1], args[1:]
        elif unit == 'RegisterSetOne':
            head, numbers = args[:2], args[2:]
        else:
            head, numbers = args[:4], args[4:]
        if not numbers or not all(re.fullmatch(r'\d+', n) for n in numbers):
            return m.group(0)
        stated = statements_of(handles, unit, head)
        if stated is None:
            return m.group(0)
        kept = [n for n in numbers if not unit_for(int(n), False, *stated)]
        if not kept:
            return ''
        return m.group(0).replace(m.group(2), ', '.join(head + kept))

    def instance(m):
        number, pre, unit, args = int(m.group(1)), m.group(2) == 'true', m.group(3), args_of(m.group(4))
        if args[0] != str(number):
            return m.group(0)
        rest = args[1:]
        if unit == 'SetOne' and len(rest) == 3:
            if (rest[2] == 'true') != pre:
                return m.group(0)
            rest = rest[:2]
        elif pre:
            return m.group(0)
        stated = statements_of(handles, unit, rest)
        if stated is None or not unit_for(number, pre, *stated):
            return m.group(0)
        return ''

    new = REGISTER.sub(register, text)
    new = INSTANCE.sub(instance, new)

    # The file's own units that only set constants or filter.
    own, converted = {}, set()
    for m in OWN_UNIT.finditer(new):
        name, params, body, frame = own_unit(m)
        own[name] = (params, body, frame)

    def own_registration(m):
        number = int(m.group(1))
        name = 'Code' + m.group(2) if m.group(2) else m.group(3)
        values = args_of(m.group(5))[1:] if m.group(5) else []
        if (m.group(2) or m.group(4)) != str(number) or name not in own or len(values) != len(own[name][0]):
            return m.group(0)
        params, body, frame = own[name]
        stated = own_statements(handles, substitute(body, params, values), frame)
        if not stated or not unit_for(number, False, *stated):
            return m.group(0)
        converted.add(name)
        return ''

    new = OWN_REGISTRATION.sub(own_registration, new)

    def drop_unused(m):
        name = own_unit(m)[0]
        if name not in converted or re.search(r'\b%s\b' % name, new[:m.start()] + new[m.end():]):
            return m.group(0)
        return ''

    new = OWN_UNIT.sub(drop_unused, new)
    if new == text:
        return
    # Handles and the units' alias nothing uses any more.
    for handle in list(handles):
        if len(re.findall(r'\b%s\b' % handle, new)) == 1:
            new = re.sub(r'^[ \t]*GameVariable %s\("\w+"\);[ \t]*\n' % handle, '', new, flags=re.M)
    if not re.search(r'\bUnits\b', new.replace('using Units = RoomUnits<kRoom>;', '')):
        new = new.replace('using Units = RoomUnits<kRoom>;\n', '')
    new = re.sub(r'\n{3,}', '\n\n', new)
    open(path, 'w', encoding='utf-8').write(new)


def read_kinds(path):
    kinds = {}
    if os.path.exists(path):
        for line in open(path, encoding='utf-8'):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            var, kind, objects = line.split('\t')
            kinds[var] = [kind, set(objects.split(','))]
    return kinds


def write_kinds(path, kinds):
    out = ['# The variables the stage tables\' settings may set (stages/*.tsv, the options field), the kind of',
           '# value each takes and the objects that take it (and their children). Fields: variable, kind',
           '# (number: a whole number; room, object, sound: a name of rooms.tsv, objects.tsv, sounds.tsv;',
           '# text: a text number, set as scr_text(number)), objects (separated by commas).']
    for var in sorted(kinds, key=lambda n: (n.lower(), n)):
        kind, objects = kinds[var]
        out.append(f'{var}\t{kind}\t{",".join(sorted(objects))}')
    open(path, 'w', encoding='utf-8').write('\n'.join(out) + '\n')


def write_slots(path, kinds):
    """The walker's slot table, and each variable's handle in game/levels/common's list of names."""
    text = open(path, encoding='utf-8').read()
    names = sorted(set(kinds) | {'tarx', 'tary'}, key=lambda n: (n.lower(), n))
    slots = ''.join(f'    &v_{n},\n' for n in names)
    text = re.sub(r'(    // slots:\n).*?(    // end of slots\n)', lambda m: m.group(1) + slots + m.group(2), text,
                  flags=re.S)
    open(path, 'w', encoding='utf-8').write(text)
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import folder_names
    folder = os.path.dirname(path)
    list_path = os.path.join(folder, folder_names.LIST)
    listed = folder_names.read_list(list_path)
    for name in names:
        listed.setdefault(name, '')
    root = os.path.normpath(os.path.join(folder, '..', '..', '..'))
    folder_names.write_list(list_path, os.path.relpath(folder, root), listed)


def generated_units(path):
    """(room, number, pre-create) of every unit the generated table gives."""
    units = set()
    if os.path.exists(path):
        for m in re.finditer(r'\{"(\w+)", (\d+), (true|false), "tsk_RoomCC_', open(path, encoding='utf-8').read()):
            units.add((m.group(1), int(m.group(2)), m.group(3) == 'true'))
    return units


def registers(path, number):
    """Whether the room file's registrations name the code number (its Registration's numbers)."""
    if path is None:
        return False
    text = open(path, encoding='utf-8').read()
    m = re.search(r'struct Registration \{(.*?)\nconst Registration', text, re.S)
    return bool(m and re.search(r'(?<![\w.-])%d(?![\w.])' % number, m.group(1)))


def main(root):
    read_aliases(root)
    tables = {}
    for path in glob.glob(f'{root}/content/stages/*.tsv'):
        stem = os.path.basename(path)[:-4]
        tables[stem.split('_', 1)[1]] = Table(path)
    kinds_path = f'{root}/content/stage_settings.tsv'
    kinds = read_kinds(kinds_path)
    generated = generated_units(f'{root}/game/levels/common/stage_settings_table.inc')
    moved = set()
    files = {}
    for path in sorted(glob.glob(f'{root}/game/levels/*/*.cpp')):
        if '/common/' in path:
            continue
        m = re.search(r'constexpr char kRoom\[\] = "(\w+)";', open(path, encoding='utf-8').read())
        if m and m.group(1) in tables:
            convert_file(path, tables[m.group(1)], kinds, moved)
            files[m.group(1)] = path
    # A row stating what a code of the room file does says so.
    for room, table in tables.items():
        for i, fields in table.rows():
            words = fields[4].split()
            if fields[0] == '-' or 'code=room' in words or not any(w.startswith(STATED) for w in words):
                continue
            pre = 'precreate=only' in words
            if (room, int(fields[0]), pre) in moved or (room, int(fields[0]), pre) in generated:
                continue
            if not registers(files.get(room), int(fields[0])):
                continue
            table.set_options(i, fields, words + ['code=room'])
    for table in tables.values():
        table.save()
    for var in ('tarx', 'tary'):  # target=x,y states them
        kinds.pop(var, None)
    write_kinds(kinds_path, kinds)
    write_slots(f'{root}/game/levels/common/stage_settings.cpp', kinds)
    print(f'{len(moved)} units moved into the tables; now run vantor_content_data --rooms {root}/content')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else '.')
