#!/usr/bin/env python3
"""Moves the controls out of game/save and the loose game tests into folders mirroring game/; safe to run again.

    tools/refactor/concern_homes.py [checkout]

Run from the checkout (or name it). It:
- moves (git mv) the controls' files of game/save/ to game/controls/, and their tests and
  fixture (tests/game/save/controls_*) to tests/game/controls/;
- moves each game test lying directly under tests/game/ into the folder of the game area its
  code lives in (tests/game/core/, tests/game/fx/lighting/, ...), so that only the shared
  fixtures stay at the top;
- rewrites every mention of a moved file's path in the tracked files (includes, the test
  build's lists, docs) and lets the game's save and controls code both keep the build options
  of the code a fuzz target runs.
A file already at its new place is left alone; a file at both places is reported and not
touched. A test at the top of tests/game/ that this script does not know is reported: give it a
home in LOOSE_TESTS and run the script again. Exits 1 when anything was reported.
"""
import os
import re
import subprocess
import sys

# The controls' files of game/save (stems; each with its .cpp and, where it has one, its .h).
CONTROLS = [
    'binding_table', 'control_bindings', 'controls_inventory', 'controls_mapping', 'key_names',
    'scrMoveUpOnly', 'scr_control_remap', 'scr_controls', 'scr_controls_gamepad', 'scr_controls_init',
    'scr_controls_move_reset', 'scr_controls_reset', 'scr_controls_rido', 'scr_controls_switch_init',
    'scr_gamepad_reconnect', 'scr_get_keyname', 'scr_gp_select', 'scr_input_gpanybutton', 'scr_mouselock',
    'scr_remap_description', 'scr_remap_keyname', 'scr_remap_load', 'scr_remap_save',
    'scr_remapgp_description', 'scr_remapgp_getface', 'scr_remapgp_getfunction', 'scr_remapgp_load',
    'scr_remapgp_save', 'scr_rumble', 'scr_rumble_ext', 'scr_rumble_stop',
]
# The controls' tests and their fixture under tests/game/save.
CONTROLS_TESTS = re.compile(r'^controls_\w+\.(cpp|h)$')

# The shared fixtures and helpers that stay at the top of tests/game.
FIXTURES = {'call_spy.cpp', 'game_fixture.cpp', 'game_reset.cpp', 'hud_fixture.cpp', 'walk_fixture.cpp'}

# Each loose game test (file stem, less "_test") by the folder of tests/game it goes to: the
# game area whose code it runs (the tests of the test fixtures themselves go with the core).
LOOSE_TESTS = {
    'core': [
        'animation_timings', 'block_pass', 'call_spy', 'colour_pulse', 'contact_antistuck', 'content_indices',
        'controller_alarms', 'controller_create', 'controller_events', 'controller_gui',
        'controller_stage_duties', 'controller_step', 'debug_keys', 'debug_objects', 'difficulty_switch',
        'fader', 'falling_debris', 'game_code', 'game_reset', 'game_run', 'game_start', 'helper_binding',
        'instance_helpers', 'legacy_background', 'moving_platform', 'named_objects', 'room_code_fixture',
        'room_flow', 'room_view_port', 'stage_fixup', 'stage_overlay', 'stage_overlays', 'startup_text',
        'utility_scripts', 'view_motion', 'walk',
    ],
    'fx': [
        'anchor_roomcam', 'audio_listener', 'audio_test_room', 'boss_music', 'camera', 'deko_break',
        'deko_pieces', 'placeholder_objects', 'rain', 'room_music', 'scenery_layers', 'sound_effect',
        'window_scale',
    ],
    'fx/effects': [
        'fx_damage_number', 'fx_debris', 'fx_explosion', 'fx_glitch', 'fx_hit', 'fx_mirror', 'fx_screen',
        'fx_small_effects', 'fx_spawner', 'fx_stage', 'fx_weather',
    ],
    'fx/lighting': [
        'light_headless', 'light_objects', 'light_shadow_geometry', 'light_shadow_pixel', 'light_sprite',
        'light_system',
    ],
    'hud': [
        'hint_button', 'hud_bars', 'hud_game_run', 'hud_helpers', 'hud_indicators', 'hud_interface',
        'hud_stage_run', 'hud_weapon', 'newitem_banner', 'pixel_text', 'popup',
    ],
    'inventory': ['quickbar'],
    'menus': ['pause_back', 'stage_hint_objects'],
    'player': [
        'player_body', 'player_drawing', 'player_hints', 'player_movement', 'player_scripts', 'player_spawn',
        'player_world',
    ],
    'text': ['text_tables'],
    'world': ['stage_registry', 'world_walk', 'world_chain_walk'],
}

# The game sources a fuzz target runs keep the engine's build options (see CMakeLists.txt).
FUZZED_GAME_CODE_OLD = 'list(FILTER VANTOR_GAME_TEST_CODE EXCLUDE REGEX "/game/save/")'
FUZZED_GAME_CODE_NEW = 'list(FILTER VANTOR_GAME_TEST_CODE EXCLUDE REGEX "/game/(save|controls)/")'


# This script and its checks name the old paths on purpose.
SELF = {'tools/refactor/concern_homes.py', 'tools/refactor/concern_homes_test.py'}


def git(root, *args):
    return subprocess.run(['git', '-C', root, *args], check=True, capture_output=True, text=True).stdout


def planned_moves(root):
    """(old, new) paths from the checkout's root, for every file this script gives a home."""
    moves = []
    for stem in CONTROLS:
        for ext in ('.cpp', '.h'):
            moves.append(('game/save/' + stem + ext, 'game/controls/' + stem + ext))
    names = set(os.listdir(os.path.join(root, 'tests/game/save'))) | set(
        os.listdir(os.path.join(root, 'tests/game/controls')) if os.path.isdir(
            os.path.join(root, 'tests/game/controls')) else [])
    for name in sorted(names):
        if CONTROLS_TESTS.match(name):
            moves.append(('tests/game/save/' + name, 'tests/game/controls/' + name))
    for folder, stems in LOOSE_TESTS.items():
        for stem in stems:
            name = stem + '_test.cpp'
            moves.append(('tests/game/' + name, 'tests/game/%s/%s' % (folder, name)))
    return moves


def move_files(root, moves):
    """git mv each file still at its old place; returns the problems found."""
    problems = []
    for old, new in moves:
        here, there = os.path.exists(os.path.join(root, old)), os.path.exists(os.path.join(root, new))
        if here and there:
            problems.append('%s and %s both exist: merge them by hand' % (old, new))
        elif here:
            os.makedirs(os.path.dirname(os.path.join(root, new)), exist_ok=True)
            git(root, 'mv', old, new)
    return problems


def rewrite_mentions(root, moves):
    """Rewrites the paths of moved files wherever a tracked file names them."""
    # A path is named from the checkout's root (game/save/x.h) or from a folder above it
    # (tests/CMakeLists.txt names game/fader_test.cpp): match the path less its first part "tests/".
    pairs = {}
    for old, new in moves:
        if old.startswith('tests/'):
            old, new = old[len('tests/'):], new[len('tests/'):]
        pairs[old] = new
    pattern = re.compile(r'(?<![\w.-])(' + '|'.join(re.escape(p) for p in sorted(pairs, key=len, reverse=True)) +
                         r')(?![\w.-])')
    changed = []
    for path in git(root, 'ls-files', '-z').split('\0'):
        full = os.path.join(root, path)
        if not path or path in SELF or not os.path.isfile(full) or os.path.islink(full):
            continue
        try:
            with open(full, encoding='utf-8') as f:
                text = f.read()
        except (UnicodeDecodeError, OSError):
            continue
        new_text = pattern.sub(lambda m: pairs[m.group(1)], text)
        if path == 'CMakeLists.txt':
            new_text = new_text.replace(FUZZED_GAME_CODE_OLD, FUZZED_GAME_CODE_NEW)
        if new_text != text:
            with open(full, 'w', encoding='utf-8') as f:
                f.write(new_text)
            changed.append(path)
    return changed


def unknown_loose_tests(root):
    """The .cpp files at the top of tests/game that are neither fixtures nor given a home."""
    placed = {stem + '_test.cpp' for stems in LOOSE_TESTS.values() for stem in stems}
    top = os.path.join(root, 'tests/game')
    return sorted(n for n in os.listdir(top)
                  if n.endswith('.cpp') and n not in FIXTURES and n not in placed)


def main(argv):
    root = os.path.abspath(argv[0] if argv else '.')
    moves = planned_moves(root)
    problems = move_files(root, moves)
    changed = rewrite_mentions(root, moves)
    for path in changed:
        print('rewrote paths in', path)
    for name in unknown_loose_tests(root):
        problems.append('tests/game/%s has no home: add it to LOOSE_TESTS' % name)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
