#!/usr/bin/env python3
"""Checks of tools/refactor/ladder_ledges.py and platform_steps.py on small stage tables:
python3 tools/refactor/ladder_ledges_test.py"""
import io
import os
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ladder_ledges  # noqa: E402
import platform_steps  # noqa: E402
from ladder_ledges import read_text, write_text  # noqa: E402

# A floor at y 160 and a shelf (top 96, two cells thick) from x 0 to 63, in a room 12 cells wide.
TERRAIN = '''grid Blocks 0 0
............
............
............
............
............
............
####........
####........
............
............
############
end
'''
HEADER = '# A test room. Columns: n, object, x, y, options, reason.\n'


def folder_for(test):
    folder = tempfile.mkdtemp()
    test.addCleanup(shutil.rmtree, folder)
    return folder


def ladder(x, tops, reason='ladder up to the shelf'):
    return ''.join('-\to_stage_ladder\t%d\t%d\t-\t%s\n' % (x, y, reason) for y in tops)


class LadderLedgesTest(unittest.TestCase):
    def run_on(self, rows, fix=False):
        folder = folder_for(self)
        path = os.path.join(folder, '7_rm_test.tsv')
        write_text(path, HEADER + rows)
        write_text(os.path.join(folder, '7_rm_test.terrain'), TERRAIN)
        out = io.StringIO()
        with redirect_stdout(out):
            found = ladder_ledges.process(path, fix)
        return found, out.getvalue(), read_text(path)

    def test_a_ladder_at_the_shelfs_edge_whose_top_is_the_shelf_is_mended(self):
        # The climbing box (x - 7 .. x + 6) of a ladder at x 64 reaches under the shelf, and
        # its top at the shelf's height leaves the player under it.
        found, report, _ = self.run_on(ladder(64, [96, 128]))
        self.assertEqual(found, 1)
        self.assertIn('x 64: the climbing box (57..70) should end 1 px before the ledge edge at 64 (x 72)', report)
        self.assertIn('top 96: should stand one piece above the ledge at height 96 (top 64)', report)
        found, _, text = self.run_on(ladder(64, [96, 128]), fix=True)
        self.assertEqual(text, HEADER + ladder(72, [64, 96, 128]))

    def test_a_mended_ladder_and_one_beside_no_ledge_pass(self):
        self.assertEqual(self.run_on(ladder(72, [64, 96, 128]))[0], 0)
        self.assertEqual(self.run_on(ladder(152, [64, 96, 128]))[0], 0)

    def test_a_ladder_to_a_ledge_on_its_right_stands_8_px_before_its_edge(self):
        # Mirror: a shelf from x 128 on; the ladder's x is then 120.
        terrain = TERRAIN.replace('####........', '........####')
        folder = folder_for(self)
        path = os.path.join(folder, '7_rm_test.tsv')
        write_text(path, HEADER + ladder(112, [96, 128]))
        write_text(os.path.join(folder, '7_rm_test.terrain'), terrain)
        with redirect_stdout(io.StringIO()):
            ladder_ledges.process(path, True)
        self.assertEqual(read_text(path), HEADER + ladder(120, [64, 96, 128]))


class PlatformStepsTest(unittest.TestCase):
    def found(self, y):
        folder = folder_for(self)
        path = os.path.join(folder, '7_rm_test.tsv')
        rows = '0\to_blockmetal_6416\t160\t%d\t-\tplatform 1 -> lowest step\n' % y
        write_text(path, HEADER + rows)
        write_text(os.path.join(folder, '7_rm_test.terrain'), TERRAIN)
        with redirect_stdout(io.StringIO()):
            return platform_steps.process(path)

    def test_a_one_way_step_40_px_over_the_floor_is_out_of_reach_and_32_px_is_not(self):
        # The block's origin is its middle: at y 128 its top is 120, 40 px over the floor at 160.
        self.assertEqual(self.found(128), 1)
        self.assertEqual(self.found(136), 0)


if __name__ == '__main__':
    unittest.main()
