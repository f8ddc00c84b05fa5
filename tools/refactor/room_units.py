#!/usr/bin/env python3
"""Moves the stage room files onto game/levels/common/room_units.h; safe to run again.

    tools/refactor/room_units.py [file or folder ...]

In every room file (one that defines `constexpr char kRoom[]`; default the
folders under game/levels/ but common/) it takes out the file's own copies of
what the header has: the UnitName template, the FRAME / UNIT / TEMPLATE_UNIT
/ UNIT_T / ROOM_UNIT macros and their #undefs, and each helper template that
does exactly what one of the header's units does (whatever the file named it
and its parameters), and names the header's one instead (`Units::SetOne<...>`,
`using Units = RoomUnits<kRoom>;`). A table of the room's own codes registered
in a loop becomes one `Units::RegisterCodes({...})`.

A helper that differs from every shared one in what it runs (another line
number, another variable, another order) stays in its file as it is; a file
whose UnitName or FRAME differs is left alone whole. Files already converted
come out unchanged.
"""
import os
import re
import sys

HEADER = 'game/levels/common/room_units.h'
INCLUDE = '#include "%s"' % HEADER
ALIAS = 'using Units = RoomUnits<kRoom>;'
MACROS = ('FRAME', 'UNIT', 'TEMPLATE_UNIT', 'UNIT_T', 'ROOM_UNIT')
SIGNATURE = '(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)'

# The macros as the header defines them; a file's own one that reads the same
# once its names are the header's goes.
MACRO_FORMS = {
    'TEMPLATE_UNIT': ['#define TEMPLATE_UNIT(name) RValue* name' + SIGNATURE],
    'UNIT': ['#define UNIT(n) RValue* Code##n' + SIGNATURE, '#define UNIT(n) TEMPLATE_UNIT(Code##n)'],
    'UNIT_T': ['#define UNIT_T(name, ...) template <int32_t Number, __VA_ARGS__> TEMPLATE_UNIT(name)',
               '#define UNIT_T(name, ...) template <int32_t Number, __VA_ARGS__> RValue* name' + SIGNATURE],
    'ROOM_UNIT': ['#define ROOM_UNIT(name) template <int32_t Number> TEMPLATE_UNIT(name)',
                  '#define ROOM_UNIT(name) template <int32_t Number> RValue* name' + SIGNATURE],
    'FRAME': ['#define FRAME(n) ScriptFrame frame(Units::Name<n>(), self, other, result, argc, argv)'],
}

# The header's templates, each as the room files spell it (any name, any
# parameter names; @ is the helper's own name) and the shared name it becomes.
# A call of it gets the shared name; `append` / `prepend` add template
# arguments, `rotate` moves the first one to the end, `pattern` lays them out
# among the variables the helper set (the file's own handles of them).
UNIT_NAME = [
    ('template <int32_t Number> const char* @() { static const std::string name = std::string("tsk_RoomCC_") + '
     'kRoom + "_" + std::to_string(Number) + "_Create"; return name.c_str(); }', 'Name', None),
    ('template <int32_t Number, bool PreCreate = false> const char* @() { static const std::string name = '
     'std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + (PreCreate ? "_PreCreate" : "_Create"); '
     'return name.c_str(); }', 'Name', None),
]
FRAME_LINE = 'ScriptFrame frame(Units::Name<Number>(), self, other, result, argc, argv);'
UNIT_HEAD = 'template <int32_t Number%s> RValue* @' + SIGNATURE
FORMS = UNIT_NAME + [
    ('template <int32_t Number> const char* @() { static const std::string name = std::string("tsk_RoomCC_") + '
     'kRoom + "_" + std::to_string(Number) + "_PreCreate"; return name.c_str(); }', 'Name', ('append', 'true')),
    (UNIT_HEAD % '' + ' { %s return frame.ret(); }' % FRAME_LINE, 'Empty', None),
    (UNIT_HEAD % ', const GameVariable& Variable, int32_t Value' +
     ' { %s frame.line(1); Var(self, Variable) = Value; return frame.ret(); }' % FRAME_LINE, 'SetOne', None),
    (UNIT_HEAD % ', const GameVariable& Variable, int32_t Value, bool PreCreate = false' +
     ' { ScriptFrame frame(Units::Name<Number, PreCreate>(), self, other, result, argc, argv); frame.line(1); '
     'Var(self, Variable) = Value; return frame.ret(); }', 'SetOne', None),
    (UNIT_HEAD % ', const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue' +
     ' { %s frame.line(1); Var(self, First) = FirstValue; frame.line(2); Var(self, Second) = SecondValue; '
     'return frame.ret(); }' % FRAME_LINE, 'SetTwo', None),
    (UNIT_HEAD % ', const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue' +
     ' { %s frame.line(1); Var(self, First) = FirstValue; Var(self, Second) = SecondValue; '
     'return frame.ret(); }' % FRAME_LINE, 'SetTwoOnOneLine', None),
    (UNIT_HEAD % ', int32_t Room' + ' { %s frame.line(1); Var(self, v_destination) = Room; return frame.ret(); }'
     % FRAME_LINE, 'ExitTo', None),
    (UNIT_HEAD % ', int32_t X, int32_t Y' +
     ' { %s frame.line(1); Var(self, v_tarx) = X; Var(self, v_tary) = Y; return frame.ret(); }' % FRAME_LINE,
     'Teleporter', None),
    (UNIT_HEAD % ', int32_t Text' +
     ' { %s frame.line(1); Var(self, v_noteText) = frame.call(fn_scr_text, Text); return frame.ret(); }'
     % FRAME_LINE, 'Note', None),
    (UNIT_HEAD % ', int32_t Room' + ' { %s frame.line(1); StageCode_EntryFilter(frame, {Room}); return frame.ret(); }'
     % FRAME_LINE, 'OnlyFrom', None),
    (UNIT_HEAD % ', int32_t Room' +
     ' { %s frame.line(1); if (!StageCode_CameFrom(Room)) frame.call(fn_instance_destroy); return frame.ret(); }'
     % FRAME_LINE, 'OnlyFrom', None),
    (UNIT_HEAD % ', int32_t Level' +
     ' { %s frame.line(1); StageCode_HardModeFilter(frame, Level); return frame.ret(); }' % FRAME_LINE,
     'HardMode', None),
    (UNIT_HEAD % ', int32_t Level' +
     ' { %s frame.line(1); frame.call(fn_scr_hardmode_kill, Level); return frame.ret(); }' % FRAME_LINE,
     'HardMode', None),
    (UNIT_HEAD % '' + ' { %s frame.line(1); StageCode_HardModeFilter(frame, 1); return frame.ret(); }' % FRAME_LINE,
     'HardMode', None),
    (UNIT_HEAD % '' + ' { %s frame.line(1); frame.call(fn_scr_hardmode_kill, 1); return frame.ret(); }' % FRAME_LINE,
     'HardMode', None),
    (UNIT_HEAD % ', int32_t Slot' + ' { %s frame.line(1); Var(self, v_lid) = Slot; frame.line(2); '
     'Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random); return frame.ret(); }' % FRAME_LINE,
     'RandomLoot', None),
    (UNIT_HEAD % ', int32_t Slot' + ' { %s frame.line(1); Var(self, v_lid) = Slot; '
     'Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random); return frame.ret(); }' % FRAME_LINE,
     'RandomLootOnOneLine', None),
    (UNIT_HEAD % '' + ' { %s frame.line(1); StageCode_AlwaysRemoved(frame); return frame.ret(); }' % FRAME_LINE,
     'AlwaysRemoved', None),
    (UNIT_HEAD % '' + ' { %s frame.line(1); StageCode_HardModeFilter(frame, 0); return frame.ret(); }' % FRAME_LINE,
     'HardMode', ('append', '0')),
    (UNIT_HEAD % '' + ' { %s frame.line(1); frame.call(fn_scr_hardmode_kill, 0); return frame.ret(); }' % FRAME_LINE,
     'HardMode', ('append', '0')),
    # Helpers that set given variables of their own: the shared ones, the variables named at the call.
    (UNIT_HEAD % ', int32_t Link' + ' { %s frame.line(1); Var(self, v_unlockid) = Link; return frame.ret(); }'
     % FRAME_LINE, 'SetOne', ('pattern', '{0}, v_unlockid, {1}')),
    (UNIT_HEAD % ', int32_t Item, int32_t Slot' + ' { %s frame.line(1); Var(self, v_myid) = Item; '
     'Var(self, v_lid) = Slot; return frame.ret(); }' % FRAME_LINE,
     'SetTwoOnOneLine', ('pattern', '{0}, v_myid, {1}, v_lid, {2}')),
    (UNIT_HEAD % ', int32_t Slot, int32_t Item' + ' { %s frame.line(1); Var(self, v_lid) = Slot; '
     'Var(self, v_myid) = Item; return frame.ret(); }' % FRAME_LINE,
     'SetTwoOnOneLine', ('pattern', '{0}, v_lid, {1}, v_myid, {2}')),
    (UNIT_HEAD % ', int32_t X, int32_t Y' + ' { return Units::SetTwo<Number, v_tarx, X, v_tary, Y>(self, other, '
     'result, argc, argv); }', 'SetTwo', ('pattern', '{0}, v_tarx, {1}, v_tary, {2}')),
    ('template <int32_t... Numbers> void @() { (GameInstanceCode(kRoom, Numbers, false, '
     '&Units::AlwaysRemoved<Numbers>), ...); }', 'RegisterAlwaysRemoved', None),
    ('template <int32_t... Numbers> void @() { (GameInstanceCode(kRoom, Numbers, false, &Units::HardMode<Numbers, 0>), '
     '...); }', 'RegisterHardMode', ('prepend', '0')),
    ('template <int32_t... Numbers> void @() { (GameInstanceCode(kRoom, Numbers, false, &Units::Empty<Numbers>), '
     '...); }', 'RegisterEmpty', None),
    ('template <const GameVariable& Variable, int32_t Value, int32_t... Numbers> void @() { (GameInstanceCode(kRoom, '
     'Numbers, false, &Units::SetOne<Numbers, Variable, Value>), ...); }', 'RegisterSetOne', None),
    ('template <int32_t Level, int32_t... Numbers> void @() { (GameInstanceCode(kRoom, Numbers, false, '
     '&Units::HardMode<Numbers, Level>), ...); }', 'RegisterHardMode', None),
    ('template <int32_t... Numbers> void @() { (GameInstanceCode(kRoom, Numbers, false, &Units::HardMode<Numbers>), '
     '...); }', 'RegisterHardMode', ('prepend', '1')),
]
for shared in ('SetTwo', 'SetTwoOnOneLine'):
    FORMS += [
        ('template <const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue, '
         'int32_t... Numbers> void @() { (GameInstanceCode(kRoom, Numbers, false, &Units::%s<Numbers, First, '
         'FirstValue, Second, SecondValue>), ...); }' % shared, 'Register' + shared, None),
        ('template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second, '
         'int32_t SecondValue> void @() { GameInstanceCode(kRoom, Number, false, &Units::%s<Number, First, '
         'FirstValue, Second, SecondValue>); }' % shared, 'Register' + shared, ('rotate', None)),
    ]
# The variables the shared units set, which the file must name as the header does.
VARIABLES = {'v_destination': 'destination', 'v_tarx': 'tarx', 'v_tary': 'tary', 'v_noteText': 'noteText', 'v_lid': 'lid',
             'v_myid': 'myid'}


def strip_comments(text):
    return re.sub(r'//[^\n]*', '', text)


def squeeze(text):
    text = re.sub(r'\\\n', ' ', text)
    text = re.sub(r'\s+', ' ', text).strip()
    text = re.sub(r'\( ', '(', text)
    return re.sub(r' \)', ')', text)


def split_top(text):
    """The items of a comma list, split where no bracket is open."""
    items, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in '<({[':
            depth += 1
        elif c in '>)}]':
            depth -= 1
        elif c == ',' and depth == 0:
            items.append(text[start:i].strip())
            start = i + 1
    items.append(text[start:].strip())
    return [item for item in items if item]


def closing(text, start, pair='<>'):
    """Index of the bracket that closes the one at start."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == pair[0]:
            depth += 1
        elif text[i] == pair[1]:
            depth -= 1
            if depth == 0:
                return i
    return -1


def rename(text, mapping):
    """Calls of the file's helpers by their shared names."""
    if not mapping:
        return text
    pattern = re.compile(r'(?<![\w:.])(%s)\s*<' % '|'.join(sorted(mapping, key=len, reverse=True)))
    out, pos = [], 0
    for m in pattern.finditer(text):
        if m.start() < pos:
            continue
        end = closing(text, m.end() - 1)
        if end < 0:
            continue
        target, change = mapping[m.group(1)]
        args = split_top(text[m.end():end])
        if change and change[0] == 'append':
            args.append(change[1])
        elif change and change[0] == 'prepend':
            args.insert(0, change[1])
        elif change and change[0] == 'rotate':
            args = args[1:] + args[:1]
        elif change and change[0] == 'pattern':
            args = [change[1].format(*args)]
        inside = ', '.join(args) if change else text[m.end():end]
        shift = len('Units::' + target) - len(m.group(1))
        if shift > 0:
            inside = inside.replace('\n', '\n' + ' ' * shift)
        elif shift < 0:
            inside = re.sub(r'\n {0,%d}' % -shift, '\n', inside)
        out.append(text[pos:m.start()] + 'Units::%s<%s>' % (target, inside))
        pos = end + 1
    out.append(text[pos:])
    return ''.join(out)


def expand_macros(text):
    text = re.sub(r'\bUNIT_T\((\w+), ([^()]*)\)', r'template <int32_t Number, \2> TEMPLATE_UNIT(\1)', text)
    text = re.sub(r'\bROOM_UNIT\((\w+)\)', r'template <int32_t Number> TEMPLATE_UNIT(\1)', text)
    text = re.sub(r'\bTEMPLATE_UNIT\((\w+)\)', r'RValue* \1' + SIGNATURE, text)
    return re.sub(r'\bFRAME\((\w+)\);', r'ScriptFrame frame(Units::Name<\1>(), self, other, result, argc, argv);',
                  text)


def parameter_names(head):
    """The names of a template's parameters, from `template <...>`."""
    names = []
    for item in split_top(head):
        item = item.split('=')[0].strip()
        m = re.search(r'(\w+)$', item)
        if m:
            names.append(m.group(1))
    return names


def shape(text, mapping):
    """A definition with its names made plain: comments and spacing dropped,
    macros expanded, helpers by their shared names, the template's parameters
    numbered and its own name @. Returns (its name, the shape)."""
    text = squeeze(expand_macros(rename(strip_comments(text), mapping)))
    m = re.match(r'template <', text)
    if not m:
        return None, text
    end = closing(text, len('template '))
    if end < 0:
        return None, text
    names = parameter_names(text[len('template <'):end])
    own = re.match(r'\s*(?:static )?(?:const char\*|RValue\*|void) (\w+)\(', text[end + 1:])
    if not own:
        return None, text
    name = own.group(1)
    for i, param in enumerate(names):
        text = re.sub(r'\b%s\b' % param, 'P%d' % i, text)
    text = re.sub(r'(?<=[ *])%s\(' % name, '@(', text, count=1)
    return name, text


def forms():
    table = {}
    for text, target, change in FORMS:
        table[shape(text.replace('@', 'Helper'), {})[1]] = (target, change)
    return table


def definitions(lines):
    """The top-level templates of a file as (first line with its comment, first
    line, one past the last)."""
    found, i = [], 0
    while i < len(lines):
        if re.match(r'(template <|UNIT_T\(|ROOM_UNIT\()', lines[i]):
            depth, seen, j = 0, False, i
            while j < len(lines):
                code = strip_comments(re.sub(r'"(\\.|[^"\\])*"', '""', lines[j]))
                depth += code.count('{') - code.count('}')
                seen = seen or '{' in code
                if seen and depth == 0:
                    break
                if not seen and code.rstrip().endswith(';'):
                    break
                j += 1
            top = i
            while top > 0 and lines[top - 1].startswith('//'):
                top -= 1
            found.append((top, i, j + 1))
            i = j + 1
        else:
            i += 1
    return found


def macro_definitions(lines):
    """The file's own definitions of the header's macros as (name, first line, one past the last)."""
    found = []
    i = 0
    while i < len(lines):
        m = re.match(r'#define (%s)\(' % '|'.join(MACROS), lines[i])
        j = i
        while lines[j].rstrip().endswith('\\'):
            j += 1
        if m:
            found.append((m.group(1), i, j + 1))
        i = j + 1
    return found


def macro_form(name, text, mapping):
    """A macro definition with its parameter named as the header names it."""
    text = squeeze(rename(strip_comments(text), mapping))
    m = re.match(r'#define \w+\((\w+)((?:, \.\.\.)?)\) (.*)$', text)
    if not m:
        return text
    param = 'n' if name in ('FRAME', 'UNIT') else 'name'
    body = re.sub(r'\b%s\b' % m.group(1), param, m.group(3))
    return '#define %s(%s%s) %s' % (name, param, m.group(2), body)


def variables_match(text):
    for handle, name in VARIABLES.items():
        if re.search(r'\b%s\b' % handle, text) and not re.search(r'GameVariable %s\("%s"\);' % (handle, name), text):
            return False
    return True


def code_table(text):
    """A table of the room's own codes registered in a loop, as one call."""
    pattern = re.compile(r'( *)const struct \{\s*int32_t number;\s*CompiledScriptFunction code;\s*\} (\w+)\[\] = '
                         r'\{(.*?)\};\n\s*for \(const auto& (\w+) : \2\) GameInstanceCode\(kRoom, \4\.number, false, '
                         r'\4\.code\);\n', re.S)

    def table(m):
        indent, body = m.group(1), m.group(3)
        entries = re.findall(r'\{\s*(-?\w+)\s*,\s*(&[^{}]+?)\s*\}', body)
        rest = re.sub(r'\{\s*(-?\w+)\s*,\s*(&[^{}]+?)\s*\}', '', body)
        if not entries or rest.replace(',', '').strip():
            return m.group(0)
        items = ['{%s, %s}' % (number, squeeze(code)) for number, code in entries]
        head = indent + 'Units::RegisterCodes({'
        out, line = [], head
        for k, item in enumerate(items):
            piece = item + (', ' if k + 1 < len(items) else '});')
            if len(line) + len(piece.rstrip()) > 120 and line.strip() != head.strip():
                out.append(line.rstrip())
                line = ' ' * len(head) + piece
            else:
                line += piece
        out.append(line)
        return '\n'.join(out) + '\n'

    return pattern.sub(table, text)


def unused_variables(before, after):
    """Drops the declarations of the variables only the helpers taken out named."""
    for m in re.finditer(r'^GameVariable (\w+)\("\w+"\);\n', after, re.M):
        word = re.compile(r'\b%s\b' % m.group(1))
        if len(word.findall(after)) == 1 and len(word.findall(before)) > 1:
            after = after.replace(m.group(0), '', 1)
    return re.sub(r'\n{3,}', '\n\n', after)


def wrap_registrations(text):
    """Shared registrations longer than a line, wrapped after a comma under their first argument."""
    def wrap(m):
        indent, name, args = m.group(1), m.group(2), squeeze(m.group(3))
        if '\n' not in m.group(0) and len(m.group(0)) <= 120:
            return m.group(0)
        head = '%sUnits::%s<' % (indent, name)
        items = split_top(args)
        out, line = [], head
        for k, item in enumerate(items):
            piece = item + (', ' if k + 1 < len(items) else '>();')
            if len(line) + len(piece.rstrip()) > 120 and line != head:
                out.append(line.rstrip())
                line = ' ' * len(head) + piece
            else:
                line += piece
        out.append(line)
        return '\n'.join(out)

    return re.sub(r'^( *)Units::(Register\w+)<([^;]*?)>\(\);', wrap, text, flags=re.M)


def add_include(lines):
    if INCLUDE in lines:
        return lines
    quoted = [i for i, line in enumerate(lines) if line.startswith('#include "')]
    if not quoted:
        return lines
    for i in quoted:
        if lines[i] > INCLUDE:
            return lines[:i] + [INCLUDE] + lines[i:]
    last = quoted[-1]
    return lines[:last + 1] + [INCLUDE] + lines[last + 1:]


def convert(text):
    """The file on the shared header, or the text as it was."""
    if not re.search(r'^constexpr char kRoom\[\] = "\w+";$', text, re.M):
        return text
    lines = text.split('\n')
    table = forms()
    found = definitions(lines)
    mapping, drop = {}, set()
    counts = {}
    for top, first, end in found:
        name, _ = shape('\n'.join(lines[first:end]), {})
        counts[name] = counts.get(name, 0) + 1
    plain = variables_match(text)
    changed = True
    while changed:
        changed = False
        for top, first, end in found:
            if first in drop:
                continue
            name, form = shape('\n'.join(lines[first:end]), mapping)
            if name is None or counts.get(name) != 1 or form not in table:
                continue
            target, change = table[form]
            if not plain and any(re.search(r'\b%s\b' % v, form) for v in VARIABLES):
                continue
            mapping[name] = (target, change)
            drop.add(first)
            changed = True
    if not any(mapping.get(name, ('',))[0] == 'Name' for name in mapping) and INCLUDE not in text:
        return text  # its own UnitName: left alone
    # The macros: the header's go; a file's own other one stays, after an #undef.
    macro_drop, kept = set(), set()
    for name, first, end in macro_definitions(lines):
        if macro_form(name, '\n'.join(lines[first:end]), mapping) in MACRO_FORMS[name]:
            macro_drop.update(range(first, end))
        else:
            if name == 'FRAME':
                return text  # its own FRAME: left alone
            kept.add(name)
            if first == 0 or lines[first - 1] != '#undef %s' % name:
                lines[first] = '#undef %s\n%s' % (name, lines[first])
    gone = set(macro_drop)
    for top, first, end in found:
        if first in drop:
            gone.update(range(top, end))
    for i, line in enumerate(lines):
        m = re.match(r'#undef (\w+)$', line)
        if m and m.group(1) in MACROS and m.group(1) not in kept:
            gone.add(i)
    out = [line for i, line in enumerate(lines) if i not in gone]
    result = '\n'.join(out)
    result = re.sub(r'\n{3,}', '\n\n', result)
    result = rename(result, mapping)
    result = wrap_registrations(code_table(result))
    lines = add_include(result.split('\n'))
    if 'Units::' in '\n'.join(lines) and ALIAS not in lines:
        at = next(i for i, line in enumerate(lines) if line.startswith('constexpr char kRoom[]'))
        lines.insert(at + 1, ALIAS)
    result = unused_variables(text, '\n'.join(lines))
    if not re.search(r'std::(string|to_string)\b', result):
        result = result.replace('#include <string>\n', '')
    return result


def files(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, dirs, names in os.walk(path):
                dirs[:] = sorted(d for d in dirs if d != 'common')
                for name in sorted(names):
                    if name.endswith('.cpp'):
                        yield os.path.join(root, name)
        else:
            yield path


def main(argv):
    changed = 0
    for path in files(argv[1:] or ['game/levels']):
        with open(path) as f:
            text = f.read()
        new = convert(text)
        if new != text:
            with open(path, 'w') as f:
                f.write(new)
            changed += 1
    print('%d files changed' % changed)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
