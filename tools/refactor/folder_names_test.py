#!/usr/bin/env python3
"""Checks of tools/refactor/folder_names.py on a small game tree: python3 tools/refactor/folder_names_test.py"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import folder_names  # noqa: E402
from game_tree_case import GameTreeCase  # noqa: E402

HEAD = '''// o_test: an object.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/script_names.h"

'''


class FolderNamesTest(GameTreeCase):
    script = folder_names

    def test_handles_move_to_the_folder_list_and_the_include_to_the_folder_header(self):
        self.write('enemies/a.cpp', HEAD + 'namespace {\n\n// The timers.\nGameVariable v_timer("timer");\n'
                   'GameVariable v_hp("hp"), v_mp("mp");\n\n}  // namespace\n\nvoid A() {}\n')
        self.write('enemies/b.cpp', HEAD + 'namespace {\n\nGameVariable v_timer("timer");\n'
                   'GameVariable v_far("far");  \n\nconstexpr int kOne = 1;\n\n}  // namespace\n')
        self.run_script()
        a = self.read('enemies/a.cpp')
        self.assertNotIn('GameVariable', a)
        self.assertNotIn('namespace', a)
        self.assertNotIn('The timers', a)
        self.assertNotIn('global_names.h', a)
        self.assertIn('#include "game/enemies/folder_names.h"\n\nvoid A() {}\n', a)
        self.assertIn('namespace {\n\nconstexpr int kOne = 1;\n\n}  // namespace\n', self.read('enemies/b.cpp'))
        names = [line for line in self.read('enemies/instance_variables.txt').split('\n')
                 if line and not line.startswith('#')]
        self.assertEqual(names, ['far', 'hp', 'mp', 'timer'])

    def test_a_second_run_changes_nothing_and_keeps_listed_names(self):
        self.write('fx/a.cpp', HEAD + 'namespace {\n\nGameVariable v_glow("glow");\n\n}  // namespace\n')
        self.run_script()
        first = self.read('fx/a.cpp'), self.read('fx/instance_variables.txt')
        # A file added later (another branch) moves onto the same list.
        self.write('fx/b.cpp', HEAD + 'namespace {\n\nGameVariable v_dim("dim");\n\n}  // namespace\n')
        self.run_script()
        self.assertEqual(self.read('fx/a.cpp'), first[0])
        self.assertIn('dim\nglow\n', self.read('fx/instance_variables.txt'))
        again = self.read('fx/b.cpp'), self.read('fx/instance_variables.txt')
        self.assertIn('0 files changed', self.run_script())
        self.assertEqual((self.read('fx/b.cpp'), self.read('fx/instance_variables.txt')), again)

    def test_a_handle_a_file_keeps_for_itself_is_not_listed_where_that_file_sees_it(self):
        # save/a.cpp keeps v_buffer for another variable; save/b.cpp's plain
        # v_buffer stays its own, and so does the one of the folder whose
        # header save/a.cpp reaches through an include.
        self.write('save/a.cpp', HEAD.replace('#include "game/script_names.h"\n', '#include "game/hud/bar.h"\n') +
                   'namespace {\n\nGameVariable v_buffer("savebuff");\n\n}  // namespace\n')
        self.write('save/b.cpp', HEAD + 'namespace {\n\nGameVariable v_buffer("buffer");\n'
                   'GameVariable v_slot("slot");\n\n}  // namespace\n')
        self.write('hud/bar.h', '#pragma once\n#include "game/global_names.h"\n')
        self.write('hud/c.cpp', HEAD + 'namespace {\n\nGameVariable v_buffer("buffer");\n\n}  // namespace\n')
        self.run_script()
        self.assertIn('GameVariable v_buffer("savebuff");', self.read('save/a.cpp'))
        b = self.read('save/b.cpp')
        self.assertIn('GameVariable v_buffer("buffer");', b)
        self.assertNotIn('v_slot', b)
        self.assertIn('GameVariable v_buffer("buffer");', self.read('hud/c.cpp'))
        self.assertFalse(os.path.exists(os.path.join(self.game, 'hud/instance_variables.txt')))
        self.assertIn('#include "game/hud/folder_names.h"', self.read('hud/bar.h'))

    def test_a_file_moved_to_another_folder_takes_its_handles_along(self):
        self.write('save/keys.cpp', HEAD + 'namespace {\n\nGameVariable v_keyA("keyA");\n'
                   'GameVariable v_slot("slot");\n\n}  // namespace\n\nvoid K() { (void)v_keyA; }\n')
        self.run_script()
        moved = self.read('save/keys.cpp')
        os.remove(os.path.join(self.game, 'save/keys.cpp'))
        self.write('controls/keys.cpp', moved)
        self.run_script()
        keys = self.read('controls/keys.cpp')
        self.assertIn('#include "game/controls/folder_names.h"', keys)
        self.assertNotIn('game/save/folder_names.h', keys)
        self.assertIn('keyA\n', self.read('controls/instance_variables.txt'))
        self.assertNotIn('slot', self.read('controls/instance_variables.txt'))

    def test_handles_of_other_forms_stay(self):
        text = (HEAD + 'namespace {\n\nGameVariable v_ystart("createY");\nGameVariable v_xX("_xX");\n'
                '#define LOOKUP(name) GameVariable v_##name(#name);\nLOOKUP(scrGet)\n#undef LOOKUP\n\n}  // namespace\n')
        self.write('world/a.cpp', text)
        self.write('world/b.cpp', HEAD + 'namespace {\n\nGameVariable v_scrGet("scrGet");\n\n}  // namespace\n')
        self.run_script()
        self.assertEqual(self.read('world/a.cpp'), text.replace(
            '#include "game/global_names.h"\n#include "game/script_names.h"\n', '#include "game/world/folder_names.h"\n'))
        self.assertIn('GameVariable v_scrGet("scrGet");', self.read('world/b.cpp'))


if __name__ == '__main__':
    unittest.main()
