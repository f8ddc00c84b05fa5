#!/usr/bin/env python3
"""Checks of tools/refactor/concern_homes.py on a small checkout: python3 tools/refactor/concern_homes_test.py"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import concern_homes  # noqa: E402

FILES = {
    'game/save/scr_controls.cpp': '// scr_controls\n#include "game/save/key_names.h"\n#include "game/save/save_ini.h"\n',
    'game/save/key_names.h': '// key names\n',
    'game/save/key_names.cpp': '#include "game/save/key_names.h"\n',
    'game/save/save_ini.h': '// kept in save\n',
    'game/save/scr_controls_init.cpp': '// not scr_controls.cpp\n',
    'tests/game/save/controls_fixture.h': '#include "tests/game/game_fixture.h"\n',
    'tests/game/save/controls_pad_test.cpp': '#include "tests/game/save/controls_fixture.h"\n',
    'tests/game/save/slot_file_test.cpp': '// stays\n',
    'tests/game/game_fixture.cpp': '// fixture\n',
    'tests/game/fader_test.cpp': '// a core test\n',
    'tests/game/light_system_test.cpp': '// a lighting test\n',
    'tests/CMakeLists.txt': 'set(ALONE\n  game/fader_test.cpp game/save/controls_pad_test.cpp mygame/fader_test.cpp)\n',
    'CMakeLists.txt': concern_homes.FUZZED_GAME_CODE_OLD + '\n',
    'docs/architecture.md': '`game/save/scr_controls.cpp` and `tests/game/light_system_test.cpp`.\n',
}


class ConcernHomesTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for path, text in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
            with open(os.path.join(self.root, path), 'w') as f:
                f.write(text)
        for args in (['init', '-q'], ['add', '-A']):
            subprocess.run(['git', '-C', self.root, *args], check=True)

    def tearDown(self):
        self.dir.cleanup()

    def read(self, path):
        with open(os.path.join(self.root, path)) as f:
            return f.read()

    def run_script(self):
        return concern_homes.main([self.root])

    def test_moves_the_files_and_rewrites_the_paths_that_name_them(self):
        self.assertEqual(self.run_script(), 0)
        for gone in ('game/save/scr_controls.cpp', 'game/save/key_names.h', 'tests/game/fader_test.cpp',
                     'tests/game/save/controls_pad_test.cpp'):
            self.assertFalse(os.path.exists(os.path.join(self.root, gone)), gone)
        self.assertEqual(self.read('game/controls/scr_controls.cpp'),
                         '// scr_controls\n#include "game/controls/key_names.h"\n#include "game/save/save_ini.h"\n')
        self.assertEqual(self.read('game/controls/scr_controls_init.cpp'), '// not scr_controls.cpp\n')
        self.assertEqual(self.read('tests/game/controls/controls_pad_test.cpp'),
                         '#include "tests/game/controls/controls_fixture.h"\n')
        self.assertTrue(os.path.exists(os.path.join(self.root, 'tests/game/save/slot_file_test.cpp')))
        self.assertTrue(os.path.exists(os.path.join(self.root, 'tests/game/core/fader_test.cpp')))
        # A longer name that merely ends in a moved one is left alone.
        self.assertEqual(self.read('tests/CMakeLists.txt'),
                         'set(ALONE\n  game/core/fader_test.cpp game/controls/controls_pad_test.cpp '
                         'mygame/fader_test.cpp)\n')
        self.assertEqual(self.read('docs/architecture.md'),
                         '`game/controls/scr_controls.cpp` and `tests/game/fx/lighting/light_system_test.cpp`.\n')
        self.assertEqual(self.read('CMakeLists.txt'), concern_homes.FUZZED_GAME_CODE_NEW + '\n')

    def test_a_second_run_changes_nothing(self):
        self.run_script()
        before = subprocess.run(['git', '-C', self.root, 'status', '--porcelain'], capture_output=True, text=True).stdout
        texts = {path: self.read(path) for path in ('tests/CMakeLists.txt', 'game/controls/scr_controls.cpp')}
        self.assertEqual(self.run_script(), 0)
        after = subprocess.run(['git', '-C', self.root, 'status', '--porcelain'], capture_output=True, text=True).stdout
        self.assertEqual(before, after)
        for path, text in texts.items():
            self.assertEqual(self.read(path), text)

    def test_reports_a_loose_test_without_a_home_and_a_file_at_both_places(self):
        with open(os.path.join(self.root, 'tests/game/new_thing_test.cpp'), 'w') as f:
            f.write('// new\n')
        os.makedirs(os.path.join(self.root, 'game/controls'))
        with open(os.path.join(self.root, 'game/controls/key_names.h'), 'w') as f:
            f.write('// another branch made it here\n')
        self.assertEqual(self.run_script(), 1)
        self.assertTrue(os.path.exists(os.path.join(self.root, 'tests/game/new_thing_test.cpp')))
        self.assertEqual(self.read('game/save/key_names.h'), '// key names\n')
        self.assertEqual(self.read('game/controls/key_names.h'), '// another branch made it here\n')


if __name__ == '__main__':
    unittest.main()
