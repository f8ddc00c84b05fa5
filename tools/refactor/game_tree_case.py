"""A test case over a small game tree in a scratch folder, for the checks of the rewrite scripts."""
import io
import os
import tempfile
import unittest
from contextlib import redirect_stdout


class GameTreeCase(unittest.TestCase):
    # The rewrite's module (its main(argv) takes the game folder); set by each test class.
    script = None

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.game = os.path.join(self.dir.name, 'game')

    def tearDown(self):
        self.dir.cleanup()

    def write(self, path, text):
        full = os.path.join(self.game, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)

    def read(self, path):
        with open(os.path.join(self.game, path)) as f:
            return f.read()

    def run_script(self):
        with redirect_stdout(io.StringIO()) as out:
            self.script.main([self.script.__name__ + '.py', self.game])
        return out.getvalue()
