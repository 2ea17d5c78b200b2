#!/usr/bin/env python3
"""The layers check fails on an include that points up and passes a tree whose includes point down.

Each case writes a small tree into a temporary folder and runs the check's main on it.
"""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "check_layers.py")


def load_check():
    spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def write_tree(root, files):
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write("#pragma once\n")
            for inc in includes:
                f.write(f'#include "{inc}"\n')


class CheckLayers(unittest.TestCase):
    check = load_check()

    def run_check(self, files):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, files)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = self.check.main(root)
            return code, out.getvalue()

    def test_an_include_that_points_up_fails(self):
        # (label, tree, the file and line the fault must name)
        cases = [
            ("a low game folder includes a higher one",
             {"board/X.h": ["ui/Y.h"], "ui/Y.h": []}, "board/X.h:2"),
            ("a source file includes a higher game folder",
             {"services/A.cpp": ["activities/B.h"], "activities/B.h": []}, "services/A.cpp:2"),
            ("a sub-folder header includes a higher sub-folder of its folder",
             {"board/data/A.h": ["board/session/B.h"], "board/session/B.h": []}, "board/data/A.h:2"),
            ("core includes a game folder",
             {"core/A.h": ["board/B.h"], "board/B.h": []}, "core/A.h:2"),
            ("a game folder includes the tools",
             {"world/A.h": ["tools/B.h"], "tools/B.h": []}, "world/A.h:2"),
            ("core and protocol include each other",
             {"core/A.h": ["protocol/B.h"], "protocol/B.h": []}, "core/A.h:2"),
            ("a game folder includes a test",
             {"ui/A.h": ["tests/B.h"], "tests/B.h": []}, "ui/A.h:2"),
            ("the board engine includes the match-3 rules",
             {"board/session/A.cpp": ["match3/B.h"], "match3/B.h": []}, "board/session/A.cpp:2"),
            ("the match-3 rules include a feature",
             {"match3/A.cpp": ["features/B.h"], "features/B.h": []}, "match3/A.cpp:2"),
        ]
        for label, files, where in cases:
            with self.subTest(label):
                code, out = self.run_check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(where + ":", out)
                self.assertIn("layers: 1 fault(s)", out)

    def test_a_folder_in_no_layer_fails(self):
        code, out = self.run_check({"gadgets/A.h": [], "board/B.h": []})
        self.assertEqual(code, 1, out)
        self.assertIn("gadgets/: sources in a folder that is in no layer", out)

    def test_includes_that_point_down_pass(self):
        files = {
            "platform/P.h": [],
            "core/C.h": ["platform/P.h"],
            "board/data/D.h": ["core/C.h"],
            "board/session/S.h": ["board/data/D.h"],
            # Sources of one folder may call up its sub-folders; only headers are bound there.
            "board/data/D.cpp": ["board/session/S.h"],
            "match3/M.h": ["board/session/S.h"],
            "features/F.h": ["match3/M.h", "board/data/D.h"],
            "features/G.cpp": ["features/F.h"],
            "ui/U.h": ["board/session/S.h", "ui/V.h"],
            "ui/V.h": [],
            "world_loops/L.h": ["ui/U.h", "board/data/D.h"],
            "tools/T.h": ["world_loops/L.h"],
            "app/Main.cpp": ["tools/T.h", "ui/U.h"],
            "tests/ui/UTest.cpp": ["app/Main.cpp", "ui/U.h"],
        }
        code, out = self.run_check(files)
        self.assertEqual(code, 0, out)
        self.assertIn("layers: 0 fault(s)", out)


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
