#!/usr/bin/env python3
"""Checks of tools/refactor/stage_settings.py on a small tree: python3 tools/refactor/stage_settings_test.py"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stage_settings  # noqa: E402

ROOM = '''// rm_t: a room.
#include "game/levels/common/room_units.h"

namespace {

GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_hp("hp");
GameVariable v_kind("kind");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");

constexpr char kRoom[] = "rm_t";
using Units = RoomUnits<kRoom>;

// Code 3: a chest of item 9.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    Var(self, v_lid) = 2;
    frame.line(2);
    Var(self, v_kind) = obj::enemy_parent;
    return frame.ret();
}

// Codes 4 and 5: plates.
template <int32_t Number, int32_t Digit>
RValue Plate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = Digit;
    Var(self, v_lid) = 6;
    return frame.ret();
}

// Code 6: computes its hit points.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_hp) = Var(self, v_lid) + 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        Units::RegisterSetOne<v_lid, 1, 0, 7>();
        GameInstanceCode(kRoom, 1, false, &Units::ExitTo<1, rm::rm_u>);
        GameInstanceCode(kRoom, 2, false, &Units::SetTwoOnOneLine<2, v_tarx, 10, v_tary, 20>);
        GameInstanceCode(kRoom, 3, false, &Code3);
        GameInstanceCode(kRoom, 4, false, &Plate<4, 7>);
        GameInstanceCode(kRoom, 5, false, &Plate<5, 8>);
        GameInstanceCode(kRoom, 6, false, &Code6);
        GameInstanceCode(kRoom, 8, false, &Code6);
    }
};
const Registration g_registration;

}  // namespace
'''

TABLE = '\n'.join([
    '# rm_t',
    '0\to_loot\t1\t1\t-\tlid 1',
    '1\to_exit\t1\t1\tangle=90\texit',
    '2\to_tele\t1\t1\ttarget=10,20\tpad',
    '3\to_loot\t1\t1\t-\tchest',
    '4\to_plate\t1\t1\t-\tplate',
    '5\to_plate\t1\t1\t-\tplate',
    '6\to_loot\t1\t1\tfrom=rm_u\tcomputes',
    '7\to_loot\t1\t1\tprecreate=also\tpre-create as well',
    '8\to_loot\t1\t1\t-\tcomputes',
    ''])

WALKER = '''const NameSlot* const kVariables[] = {
    // slots:
    // end of slots
    nullptr,
};
'''


class StageSettingsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.root = self.dir.name
        for folder in ('content/stages', 'game/levels/x', 'game/levels/common'):
            os.makedirs(f'{root}/{folder}')
        self.write('content/stages/7_rm_t.tsv', TABLE)
        self.write('content/objects.tsv', '192\tobj_192\t-\t-\t-\t0\t1\t0\t0\t-\tenemy parent\tenemy_parent\n')
        self.write('content/sounds.tsv', '1\tsnd_1\teffect\t-\n')
        self.write('game/levels/x/rm_t.cpp', ROOM)
        self.write('game/levels/common/stage_settings.cpp', WALKER)
        stage_settings.ALIASES['obj'].clear()

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        with open(f'{self.root}/{name}', 'w', encoding='utf-8') as f:
            f.write(text)

    def read(self, name):
        with open(f'{self.root}/{name}', encoding='utf-8') as f:
            return f.read()

    def test_constant_units_move_into_their_rows_and_the_rest_stay(self):
        stage_settings.main(self.root)
        rows = {line.split('\t')[0]: line.split('\t')[4] for line in self.read('content/stages/7_rm_t.tsv').split('\n')
                if line and not line.startswith('#')}
        self.assertEqual(rows, {
            '0': 'lid=1',
            '1': 'angle=90 destination=rm_u',
            '2': 'target=10,20',
            '3': 'lid=2 kind=obj_192',
            '4': 'myid=7;lid=6',
            '5': 'myid=8;lid=6',
            '6': 'from=rm_u code=room',
            '7': 'precreate=also',
            '8': '-',
        })
        room = self.read('game/levels/x/rm_t.cpp')
        for gone in ('UNIT(3)', 'Plate', 'ExitTo', 'v_tarx', 'v_myid', 'v_kind', '&Code3'):
            self.assertNotIn(gone, room)
        for kept in ('Units::RegisterSetOne<v_lid, 1, 7>();', 'UNIT(6)', '&Code6);', 'GameVariable v_hp("hp");',
                     'GameVariable v_lid("lid");', 'using Units = RoomUnits<kRoom>;'):
            self.assertIn(kept, room)
        kinds = stage_settings.read_kinds(f'{self.root}/content/stage_settings.tsv')
        self.assertEqual(kinds['destination'], ['room', {'o_exit'}])
        self.assertEqual(kinds['lid'], ['number', {'o_loot', 'o_plate'}])
        self.assertEqual(kinds['kind'], ['object', {'o_loot'}])
        self.assertNotIn('tarx', kinds)
        self.assertIn('    &v_destination,\n', self.read('game/levels/common/stage_settings.cpp'))
        listed = self.read('game/levels/common/instance_variables.txt').split('\n')
        for name in ('tarx', 'lid', 'destination'):
            self.assertIn(name, listed)

    def test_a_variable_takes_one_kind_and_a_unit_of_another_stays(self):
        # lid already takes numbers: a unit setting it to a room stays in the room file.
        self.write('game/levels/x/rm_t.cpp', ROOM.replace('&Units::ExitTo<1, rm::rm_u>', '&Units::SetOne<1, v_lid, rm::rm_u>'))
        stage_settings.main(self.root)
        self.assertIn('&Units::SetOne<1, v_lid, rm::rm_u>', self.read('game/levels/x/rm_t.cpp'))
        kinds = stage_settings.read_kinds(f'{self.root}/content/stage_settings.tsv')
        self.assertEqual(kinds['lid'][0], 'number')
        self.assertNotIn('destination', kinds)

    def test_a_second_run_changes_nothing(self):
        stage_settings.main(self.root)
        names = ('content/stages/7_rm_t.tsv', 'game/levels/x/rm_t.cpp', 'content/stage_settings.tsv',
                 'game/levels/common/stage_settings.cpp')
        first = [self.read(n) for n in names]
        stage_settings.main(self.root)
        self.assertEqual([self.read(n) for n in names], first)


if __name__ == '__main__':
    unittest.main()
