#!/usr/bin/env python3
"""Checks of tools/refactor/value_results.py on small game files: python3 tools/refactor/value_results_test.py"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import value_results  # noqa: E402

OLD = '(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)'
NEW = '(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args)'


class ValueResultsTest(unittest.TestCase):
    def test_heads_frames_and_forwarded_arguments_move(self):
        # (text before, text after) for each form a game file writes.
        cases = [
            # A script with its frame.
            ('RValue* ScrA' + OLD + ' {\n    ScriptFrame frame("tsk_Script_scrA", self, other, result, argc, argv);\n'
             '    return frame.ret();\n}\n',
             'RValue ScrA' + NEW + ' {\n    ScriptFrame frame("tsk_Script_scrA", self, other, argc, args);\n'
             '    return frame.ret();\n}\n'),
            # Leading parameters of its own, and a unit forwarding to it.
            ('RValue* Part(const char* name, ' + OLD[1:] + ' {\n}\n'
             'RValue* Left' + OLD + ' {\n    return Part("n", self, other, result, argc, argv);\n}\n',
             'RValue Part(const char* name, ' + NEW[1:] + ' {\n}\n'
             'RValue Left' + NEW + ' {\n    return Part("n", self, other, argc, args);\n}\n'),
            # Templates, static members, a macro's name parameter and a pasted name.
            ('    template <int32_t N>\n    static RValue* Unit' + OLD + ' {}\n',
             '    template <int32_t N>\n    static RValue Unit' + NEW + ' {}\n'),
            ('#define TEMPLATE_UNIT(name) \\\n    RValue* name' + OLD + '\n',
             '#define TEMPLATE_UNIT(name) \\\n    RValue name' + NEW + '\n'),
            ('#define P(n) RValue* Piece##n' + OLD + ' { \\\n',
             '#define P(n) RValue Piece##n' + NEW + ' { \\\n'),
            # A helper returning what the frame's ret gives.
            ('RValue* Ignored(ScriptFrame& frame, const char* why) {\n    return frame.ret();\n}\n',
             'RValue Ignored(ScriptFrame& frame, const char* why) {\n    return frame.ret();\n}\n'),
        ]
        for before, after in cases:
            with self.subTest(before=before):
                new, count = value_results.rewrite(before)
                self.assertEqual(new, after)
                self.assertGreater(count, 0)
                # Safe to run again: a converted file comes out unchanged.
                self.assertEqual(value_results.rewrite(new), (new, 0))

    def test_wrapped_head_is_joined_when_it_fits_and_rewrapped_when_not(self):
        joined = ('RValue* FacingLeft(const char* name, ZMObjectBase* self, ZMObjectBase* other, RValue* result, '
                  'int argc,\n                   RValue** argv) {\n')
        new, _ = value_results.rewrite(joined)
        self.assertEqual(new, 'RValue FacingLeft(const char* name, ' + NEW[1:] + ' {\n')
        long_name = 'JexglitchSetResolutionOfApplicationSurface'
        wrapped = ('RValue* ' + long_name + '(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc,\n'
                   + ' ' * 51 + 'RValue** argv) {\n')
        new, _ = value_results.rewrite(wrapped)
        lines = new.split('\n')
        self.assertEqual(lines[0], 'RValue ' + long_name + '(ZMObjectBase* self, ZMObjectBase* other, int argc,')
        # The rest stands under the first parameter.
        self.assertEqual(lines[1], ' ' * len('RValue ' + long_name + '(') + 'const RValue* args) {')
        self.assertTrue(all(len(line) <= value_results.WIDTH for line in lines))

    def test_other_code_is_left_alone(self):
        # Builtins, other signatures and words that merely look alike stay.
        text = ('void F(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args) {}\n'
                'RValue* Find(ZMObjectBase* self, int argc, RValue** argv);\n'
                'Call(self, other, result, argc);\n'
                '// result, argc, argv: a comment\n')
        self.assertEqual(value_results.rewrite(text), (text, 0))


if __name__ == '__main__':
    unittest.main()
