#!/usr/bin/env python3
"""Lists the objects game code names (obj::<name or alias>) that are empty: no
events registered in game/ (own or inherited) and no children; with how the code
uses each (created, collided with, tested for, compared, other).

    tools/refactor/empty_named_objects.py   (run from the repository root)
"""
import os, re, sys
from collections import defaultdict

rows = {}
by_name = {}
alias = {}
for line in open('content/objects.tsv'):
    if line.startswith('#'): continue
    f = line.rstrip('\n').split('\t')
    if len(f) < 11: continue
    idx = int(f[0]); rows[idx] = f
    by_name[f[1]] = idx
    if len(f) > 11 and f[11] not in ('', '-'): alias[f[11]] = idx
children = defaultdict(list)
for idx, f in rows.items():
    if f[2] != '-' and f[2] in by_name: children[by_name[f[2]]].append(idx)

src = []
for root, _, names in os.walk('game'):
    for n in names:
        if n.endswith(('.cpp', '.h')):
            p = os.path.join(root, n); src.append((p, open(p).read()))
evented = set()
for p, t in src:
    for m in re.finditer(r'GameEvent\s*(?:[A-Za-z_0-9]+\s*)?\(\s*"([^"]+)"', t): evented.add(m.group(1))
    if 'GameEvent' in t:
        for m in re.finditer(r'"(\w+)"', t):
            if m.group(1) in by_name: evented.add(m.group(1))
    # macro families: NAME(obj_N) after a #define that registers #name
    if re.search(r'GameEvent [^\n]*\(#name', t):
        for m in re.finditer(r'^[A-Z_]+\((\w+)[,)]', t, re.M): evented.add(m.group(1))
def has_events(idx, seen=()):
    f = rows.get(idx)
    if not f: return False
    if f[1] in evented: return True
    if f[2] in by_name and idx not in seen: return has_events(by_name[f[2]], seen + (idx,))
    return False

def kind(line):
    if re.search(r'instance_create|scr_create|create_depth|create_layer|instance_change', line): return 'created'
    if re.search(r'place_meeting|instance_place|collision_|position_meeting|instance_position', line): return 'collided'
    if re.search(r'instance_exists|instance_number|instance_find|instance_nearest|instance_furthest|With\(|with', line): return 'tested'
    if re.search(r'object_index|Object_IsAncestor|object_is_ancestor|==|!=', line): return 'compared'
    return 'other'

uses = defaultdict(lambda: defaultdict(list))
for p, t in src:
    for i, line in enumerate(t.split('\n'), 1):
        for m in re.finditer(r'obj::(\w+)', line):
            n = m.group(1)
            idx = by_name.get(n, alias.get(n))
            if idx is None: continue
            uses[idx][kind(line)].append('%s:%d' % (p, i))
for idx in sorted(uses):
    if has_events(idx) or children[idx]: continue
    f = rows[idx]
    print('%4d %-28s parent=%-14s role=%s' % (idx, f[1], f[2], f[10][:60]))
    for k, where in sorted(uses[idx].items()):
        print('       %-9s %d  %s' % (k, len(where), ' '.join(where[:4])))
