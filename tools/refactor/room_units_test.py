#!/usr/bin/env python3
"""Checks of tools/refactor/room_units.py on small room files: python3 tools/refactor/room_units_test.py"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import room_units  # noqa: E402

HEAD = '''// rm_test: a room.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/script_names.h"

namespace {

GameVariable v_lid("lid");
GameVariable v_destination("destination");

constexpr char kRoom[] = "rm_test";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define UNIT(n) RValue* Code##n(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
'''
SET_TWO_TWO_LINES = '''
template <int32_t Number, const GameVariable& A, int32_t AValue, const GameVariable& B, int32_t BValue>
RValue* Pair(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, A) = AValue;
    frame.line(2);
    Var(self, B) = BValue;
    return frame.ret();
}
'''
SET_TWO_ONE_LINE = SET_TWO_TWO_LINES.replace('    frame.line(2);\n', '')
REGISTER_PAIR = '''
template <const GameVariable& A, int32_t AValue, const GameVariable& B, int32_t BValue, int32_t... Numbers>
void RegisterPair() {
    (GameInstanceCode(kRoom, Numbers, false, &Pair<Numbers, A, AValue, B, BValue>), ...);
}
'''
# A helper that sets the variable and also moves the instance: not a shared one.
OWN_SET_ONE = '''
template <int32_t Number, const GameVariable& Variable, int32_t Value>
RValue* SetOne(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    frame.line(2);
    Builtin(self, b_x) = 0;
    return frame.ret();
}

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}
'''
EXIT = '''
template <int32_t Number, int32_t Room>
RValue* ExitTo(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_destination) = Room;
    return frame.ret();
}
'''
CODE = '''
UNIT(3) {
    FRAME(3);
    frame.line(1);
    Var(self, v_lid) = 2;
    return frame.ret();
}

#undef UNIT
#undef FRAME
'''


def room(helpers, registration):
    return HEAD + helpers + CODE + '''
struct Registration {
    Registration() {
%s
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {{3, &Code3}};
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
    }
};
const Registration g_registration;

}  // namespace
''' % registration


class RoomUnitsTest(unittest.TestCase):
    def test_helpers_become_the_shared_ones_by_what_they_run(self):
        cases = [
            # (helpers, registration line, what the registration must read after)
            (SET_TWO_TWO_LINES + REGISTER_PAIR, 'RegisterPair<v_lid, 1, v_lid, 2, 5, 6>();',
             'Units::RegisterSetTwo<v_lid, 1, v_lid, 2, 5, 6>();'),
            (SET_TWO_ONE_LINE + REGISTER_PAIR, 'RegisterPair<v_lid, 1, v_lid, 2, 5, 6>();',
             'Units::RegisterSetTwoOnOneLine<v_lid, 1, v_lid, 2, 5, 6>();'),
            (SET_TWO_ONE_LINE, 'GameInstanceCode(kRoom, 4, false, &Pair<4, v_lid, 1, v_lid, 2>);',
             'GameInstanceCode(kRoom, 4, false, &Units::SetTwoOnOneLine<4, v_lid, 1, v_lid, 2>);'),
            (EXIT, 'GameInstanceCode(kRoom, 7, false, &ExitTo<7, 12>);',
             'GameInstanceCode(kRoom, 7, false, &Units::ExitTo<7, 12>);'),
        ]
        for helpers, line, expected in cases:
            with self.subTest(expected=expected):
                out = room_units.convert(room(helpers, '        ' + line))
                self.assertIn(expected, out)
                self.assertNotIn('template <', out)
                self.assertNotIn('#define', out)
                self.assertNotIn('#undef', out)
                self.assertIn('using Units = RoomUnits<kRoom>;', out)
                self.assertIn('Units::RegisterCodes({{3, &Code3}});', out)
                self.assertIn(room_units.INCLUDE, out)

    def test_a_helper_that_runs_otherwise_stays_with_its_registrations(self):
        cases = [
            # (file, a line that must stay, a shared name it must not get)
            (room(OWN_SET_ONE, '        RegisterSetOne<v_lid, 1, 5>();'), '\n        RegisterSetOne<v_lid, 1, 5>();',
             'Units::SetOne'),
            (room(OWN_SET_ONE, ''), '&SetOne<Numbers, Variable, Value>', 'Units::RegisterSetOne'),
            # Its destination is another variable that the file calls v_destination.
            (room(EXIT, '        GameInstanceCode(kRoom, 7, false, &ExitTo<7, 12>);').replace(
                'v_destination("destination")', 'v_destination("target")'), '&ExitTo<7, 12>', 'Units::ExitTo'),
        ]
        for text, kept, shared in cases:
            with self.subTest(kept=kept):
                out = room_units.convert(text)
                self.assertIn(kept, out)
                self.assertNotIn(shared, out)
                self.assertEqual(room_units.convert(out), out)

    def test_a_file_with_its_own_unit_names_is_left_alone(self):
        text = room(EXIT, '').replace('"_Create"', '"_Made"')
        self.assertEqual(room_units.convert(text), text)

    def test_a_files_own_macro_stays_after_an_undef(self):
        text = room(EXIT, '').replace('#define UNIT(n) RValue* Code##n(', '#define UNIT(n) [[maybe_unused]] RValue* Code##n(')
        out = room_units.convert(text)
        self.assertIn('#undef UNIT\n#define UNIT(n) [[maybe_unused]]', out)
        self.assertNotIn('#define FRAME', out)
        self.assertEqual(room_units.convert(out), out)

    def test_a_converted_file_comes_out_unchanged(self):
        for helpers in (SET_TWO_TWO_LINES + REGISTER_PAIR, OWN_SET_ONE, EXIT):
            with self.subTest(helpers=helpers[:60]):
                once = room_units.convert(room(helpers, ''))
                self.assertEqual(room_units.convert(once), once)


if __name__ == '__main__':
    unittest.main()
