#!/usr/bin/env python3
"""Tests of check_includes.py on small trees written for each case: it must reject
an include against the layers, name the file, the line and the edge, and pass
the includes the table allows."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "check_includes.py")
TABLE = os.path.join(HERE, "include-edges.txt")


def run_checker(files):
    """Writes {path: text} into a fresh tree and runs the checker on it with the real table."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        result = subprocess.run([sys.executable, CHECKER, "--root", root, "--table", TABLE],
                                capture_output=True, text=True)
        return result.returncode, result.stdout


class IncludeCheckTest(unittest.TestCase):
    def test_include_against_the_layers_is_rejected_with_file_line_and_edge(self):
        code, out = run_checker({
            "shell/prefs/Prefs.h": "#pragma once\n",
            "state/services/UserManager.cpp": '#include <string>\n\n#include "shell/prefs/Prefs.h"\n',
        })
        self.assertEqual(code, 1, out)
        self.assertIn("state/services/UserManager.cpp:3: state/ may not include shell/", out)
        self.assertIn('#include "shell/prefs/Prefs.h"', out)
        self.assertIn("state/ may include: engine foundation", out)

    def test_engine_including_the_game_is_rejected(self):
        code, out = run_checker({"engine/ui/Text.cpp": '#include "foundation/i18n/Localization.h"\n'})
        self.assertEqual(code, 1, out)
        self.assertIn("engine/ may include: nothing", out)

    def test_angle_bracket_include_of_a_layer_is_checked_too(self):
        code, out = run_checker({"foundation/a/A.cpp": "#include <state/items/Item.h>\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("foundation/ may not include state/", out)

    def test_relative_include_reaching_another_layer_is_rejected(self):
        code, out = run_checker({
            "state/x/X.h": "#pragma once\n",
            "foundation/a/A.cpp": '#include "../../state/x/X.h"\n',
        })
        self.assertEqual(code, 1, out)
        self.assertIn("foundation/ may not include state/", out)

    def test_allowed_includes_pass(self):
        code, out = run_checker({
            "engine/core/Object.h": "#pragma once\n",
            "engine/core/Object.cpp": '#include "engine/core/Object.h"\n#include <vector>\n',
            "state/items/Item.h": '#include "engine/core/Object.h"\n#include "foundation/json/Json.h"\n',
            "shell/prefs/Prefs.cpp": '#include "state/items/Item.h"\n',
            "debug/Menu.cpp": '#include "services/Analytics.h"\n#include "board/Board.h"\n',
            "app/main.cpp": '#include "debug/Menu.h"\n#include "content/Bundle.h"\n',
            "tools/Check.cpp": '#include "app/Options.h"\n',
            "state/items/Local.cpp": '#include "Item.h"\n  #  include "engine/core/Object.h"\n',
        })
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_include_inside_a_comment_line_is_not_an_include(self):
        code, out = run_checker({"engine/a/A.cpp": '// #include "state/items/Item.h" would be wrong\n'})
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
