#!/usr/bin/env python3
"""Checks of tools/refactor/frame_ids.py on a small game tree: python3 tools/refactor/frame_ids_test.py"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import frame_ids  # noqa: E402
from game_tree_case import GameTreeCase  # noqa: E402

HEAD = '''// o_test: an object.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

'''


class FrameIdsTest(GameTreeCase):
    script = frame_ids

    def test_frames_take_the_id_of_their_text_and_the_folder_header(self):
        self.write('enemies/a.cpp', HEAD + 'void Create(ZMObjectBase* self, ZMObjectBase* other) {\n'
                   '    ScriptFrame frame("tsk_Object_o_a_Create_0", self, other);\n}\n'
                   'RValue S(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {\n'
                   '    ScriptFrame frame("tsk_Script_s", self, other, argc, args);\n    return frame.ret();\n}\n')
        self.write('b.cpp', HEAD + 'void B(ZMObjectBase* self, ZMObjectBase* other) {\n'
                   '    ScriptFrame frame("tsk_Object_o_b_Step_0", self, other);\n}\n')
        self.assertIn('2 files changed, 3 frames named by id', self.run_script())
        a = self.read('enemies/a.cpp')
        self.assertIn('    ScriptFrame frame(fr_tsk_Object_o_a_Create_0, self, other);\n', a)
        self.assertIn('    ScriptFrame frame(fr_tsk_Script_s, self, other, argc, args);\n', a)
        self.assertIn('#include "game/core/game_code.h"\n#include "game/enemies/folder_names.h"\n\n', a)
        b = self.read('b.cpp')
        self.assertIn('ScriptFrame frame(fr_tsk_Object_o_b_Step_0, self, other);', b)
        self.assertIn('#include "game/core/game_code.h"\n#include "game/folder_names.h"\n', b)

    def test_a_second_run_changes_nothing_and_computed_names_stay(self):
        computed = (HEAD + '#include "game/fx/folder_names.h"\n\n'
                    '#define PIECE(n) ScriptFrame frame("tsk_RoomCC_rm_a_" #n "_Create", self, other);\n'
                    'void C(ZMObjectBase* self, ZMObjectBase* other, const char* name) {\n'
                    '    ScriptFrame frame(name, self, other);\n}\n')
        self.write('fx/computed.cpp', computed)
        self.write('fx/named.cpp', HEAD + 'void N(ZMObjectBase* self, ZMObjectBase* other) {\n'
                   '    ScriptFrame frame("tsk_Object_o_n_Draw_0", self, other);\n}\n')
        self.run_script()
        first = self.read('fx/named.cpp')
        self.assertEqual(self.read('fx/computed.cpp'), computed)
        self.assertEqual(first.count('#include "game/fx/folder_names.h"'), 1)
        self.assertIn('0 files changed, 0 frames named by id', self.run_script())
        self.assertEqual(self.read('fx/named.cpp'), first)


if __name__ == '__main__':
    unittest.main()
