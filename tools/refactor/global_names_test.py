#!/usr/bin/env python3
"""Checks of tools/refactor/global_names.py on small game files: python3 tools/refactor/global_names_test.py"""
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import global_names  # noqa: E402

HEAD = '''// o_test: an object.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/script_names.h"

'''


def file_of(declarations, body):
    return HEAD + 'namespace {\n\n' + declarations + '\n}  // namespace\n\n' + body


class GlobalNamesTest(unittest.TestCase):
    def test_global_only_handle_moves_to_the_shared_slot(self):
        text = file_of('GameVariable v_score("score");\n',
                       'void F() { Global(v_score) = 3; Global( v_score ) += 1; }\n')
        new, count = global_names.rewrite(text)
        self.assertEqual(count, 2)
        self.assertIsNone(re.search(r'\bv_score\b', new))
        self.assertIn('Global(gv_score) = 3; Global(gv_score) += 1;', new)
        # The namespace held only the declaration: it goes too.
        self.assertNotIn('namespace {', new)
        self.assertIn('#include "game/global_names.h"\n#include "game/script_names.h"\n\nvoid F()', new)

    def test_inventory_read_moves_to_the_shared_slot(self):
        text = file_of('GameVariable v_slot("slot");\n',
                       'void F() { Draw(Inv_Global(v_slot), Global(v_slot)); }\n')
        new, count = global_names.rewrite(text)
        self.assertEqual(count, 2)
        self.assertIn('Draw(Inv_Global(gv_slot), Global(gv_slot));', new)
        self.assertIsNone(re.search(r'\bv_slot\b', new))

    def test_macro_declared_handles_move_and_the_macro_goes_once_it_declares_nothing(self):
        declarations = ('#define GLOBAL(name) GameVariable v_##name(#name)\n'
                        'GLOBAL(score);\nGLOBAL(hp);\n#undef GLOBAL\n\nGameVariable v_own("own");\n')
        body = 'void F(ZMObjectBase* self) { Global(v_score) = 1; Global(v_hp) = Var(self, v_own); %s}\n'
        with self.subTest('one handle still named'):
            new, count = global_names.rewrite(file_of(declarations, body % 'Var(self, v_hp) = 3; '))
            self.assertEqual(count, 2)
            self.assertIn('Global(gv_score) = 1; Global(gv_hp) = Var(self, v_own); Var(self, v_hp) = 3;', new)
            self.assertIn('namespace {\n\n#define GLOBAL(name) GameVariable v_##name(#name)\n'
                          'GLOBAL(hp);\n#undef GLOBAL\n\nGameVariable v_own("own");\n', new)
        with self.subTest('every handle moved'):
            new, count = global_names.rewrite(file_of(declarations, body % ''))
            self.assertEqual(count, 2)
            self.assertNotIn('GLOBAL', new)
            # The dropped block leaves one blank line, not two.
            self.assertIn('namespace {\n\nGameVariable v_own("own");\n\n}  // namespace\n', new)

    def test_handle_used_otherwise_keeps_its_declaration(self):
        cases = [
            ('instance variable', 'Var(self, v_hp) = 1;'),
            ('passed on', 'Use(v_hp);'),
            ('listed', 'const GameVariable* all[] = {&v_hp};'),
            ('named in a comment', '// v_hp is the global one'),
            ('array of handles', 'Global(v_hp[1]);'),
        ]
        for label, other in cases:
            with self.subTest(label):
                text = file_of('GameVariable v_hp("hp");\n',
                               'void F(ZMObjectBase* self) { Global(v_hp) = 2; %s }\n' % other)
                new, count = global_names.rewrite(text)
                self.assertEqual(count, 1)
                self.assertIn('GameVariable v_hp("hp");\n', new)
                self.assertIn('Global(gv_hp) = 2;', new)
                self.assertIn(other, new)

    def test_handle_named_apart_from_its_variable_takes_the_variable_name(self):
        text = file_of('GameVariable v_lvl("level");\nGameVariable v_x("x");\n',
                       'void F(ZMObjectBase* self) { Global(v_lvl) = Var(self, v_x); }\n')
        new, _ = global_names.rewrite(text)
        self.assertIn('Global(gv_level) = Var(self, v_x);', new)
        self.assertIsNone(re.search(r'\bv_lvl\b', new))
        # A kept declaration keeps its namespace.
        self.assertIn('namespace {\n\nGameVariable v_x("x");\n\n}  // namespace\n', new)

    def test_files_it_does_not_concern_stay_as_they_are(self):
        cases = [
            ('no global use', file_of('GameVariable v_a("a");\n', 'void F(ZMObjectBase* s) { Var(s, v_a) = 1; }\n')),
            ('handle declared elsewhere', HEAD + 'void F() { Global(v_shared) = 1; }\n'),
            ('slot held in a local', HEAD + 'void F(const NameSlot& table) { Global(table) = 1; }\n'),
        ]
        for label, text in cases:
            with self.subTest(label):
                self.assertEqual(global_names.rewrite(text), (text, 0))

    def test_second_run_changes_nothing(self):
        text = file_of('GameVariable v_a("a");\nGameVariable v_b("b");\n',
                       'void F(ZMObjectBase* s) { Global(v_a) = Global(v_b); Var(s, v_b) = 0; }\n')
        once, _ = global_names.rewrite(text)
        self.assertNotEqual(once, text)
        self.assertEqual(global_names.rewrite(once), (once, 0))
        self.assertEqual(once.count('#include "game/global_names.h"'), 1)


if __name__ == '__main__':
    unittest.main()
