#!/usr/bin/env python3
"""The entity generator refuses tables that would give wrong indices, names or classes."""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

GEN = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "platform", "ecs", "gen", "entity_gen.py")


def run(tables, require=""):
    """Writes the tables ({name: text}) and runs the generator; returns (code, stderr, out dir)."""
    tmp = tempfile.mkdtemp()
    atexit.register(shutil.rmtree, tmp, True)  # the tests read the output, so it goes at the end
    paths = []
    for name, text in tables.items():
        path = os.path.join(tmp, name + ".table")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        paths.append(path)
    out = os.path.join(tmp, "out")
    proc = subprocess.run([sys.executable, GEN, "--out", out, "--include", "gen", "--require", require] + paths,
                          capture_output=True, text=True)
    return proc.returncode, proc.stderr, out


class Refusals(unittest.TestCase):
    CASES = [
        ("documented index out of order",
         {"A": "context A\ncomponent ZComponent flag index=0\ncomponent YComponent flag\n"},
         "documented at index 0 but the ordinal order"),
        ("unknown kind", {"A": "context A\ncomponent XComponent single\n"}, "unknown kind 'single'"),
        ("data without fields", {"A": "context A\ncomponent XComponent data\n"}, "needs at least one field"),
        ("field under a flag", {"A": "context A\ncomponent XComponent flag\n    v: int\n"}, "has no fields"),
        ("event without listener",
         {"A": "context A\ncomponent HitComponent data event=self\n    amount: int\n"},
         "component HitListenerComponent listener"),
        ("listener of nothing", {"A": "context A\ncomponent HitListenerComponent listener\n"}, "names no event"),
        ("missing context table", {"A": "context A\n"}, "no table for context(s) B"),
        ("file and context differ", {"A": "context B\n"}, "must be in a file named B.table"),
        ("accessor hiding the framework", {"A": "context A\ncomponent EnabledComponent flag\n"},
         "would hide a framework member"),
        ("arguments that would collide",
         {"A": "context A\ncomponent XComponent data\n    value: int\n    Value: int\n"},
         "both give the argument newValue"),
        ("same short name twice",
         {"A": "context A\ncomponent X.ViewComponent flag\ncomponent Y.ViewComponent flag\n"},
         "component name View is also"),
    ]

    def test_refused_with_a_reason(self):
        for what, tables, message in self.CASES:
            with self.subTest(what):
                code, err, _ = run(tables, require="A,B" if what == "missing context table" else "")
                self.assertEqual(code, 1, err)
                self.assertIn(message, err)

    def test_one_class_per_component_across_contexts(self):
        code, err, _ = run({"A": "context A\ncomponent XComponent flag\n",
                            "B": "context B\ncomponent XComponent flag\n"})
        self.assertEqual(code, 1)
        self.assertIn("also a component of A", err)


class Output(unittest.TestCase):
    def test_field_types_with_colons_and_commas_survive(self):
        code, err, out = run({"A": "context A\ncomponent MapComponent unique\n"
                                   "    value: platform::Dictionary<std::string, int32_t>  # by name\n"
                                   "    property Count: int64_t\n"})
        self.assertEqual(code, 0, err)
        with open(os.path.join(out, "AEntity.h"), encoding="utf-8") as f:
            entity = f.read()
        self.assertIn("void AddMap(platform::Dictionary<std::string, int32_t> newValue, int64_t newCount)", entity)
        self.assertIn("component->set_Count(std::move(newCount));", entity)

    def test_names_follow_the_component_type_names(self):
        # Capitals stay capitals after the first letter, a class without the "Component" ending
        # keeps its whole name, and a field already starting with "new" still gets the prefix.
        code, err, out = run({"A": "context A\n"
                                   "component UI.HUDComponent unique\n    value: int32_t\n"
                                   "component TutorialStepFinishTrigger data\n    newElement: bool\n"
                                   "component IDComponent flag\n"})
        self.assertEqual(code, 0, err)
        texts = {}
        for name in ("AEntity.h", "AContextBase.h", "AComponentsLookup.h", "AGenerated.cpp"):
            with open(os.path.join(out, name), encoding="utf-8") as f:
                texts[name] = f.read()
        cases = [
            ("AComponentsLookup.h", "static constexpr int ID = 0;"),
            ("AComponentsLookup.h", "static constexpr int TutorialStepFinishTrigger = 1;"),
            ("AComponentsLookup.h", "static constexpr int HUD = 2;"),
            ("AGenerated.cpp", 'names{"ID", "TutorialStepFinishTrigger", "HUD"}'),
            ("AEntity.h", "bool isID() const"),
            ("AEntity.h", "hUD() const"),
            ("AEntity.h", "void AddTutorialStepFinishTrigger(bool newNewElement)"),
            ("AEntity.h", "tutorialStepFinishTrigger() const"),
            ("AContextBase.h", "AEntity* hUDEntity()"),
            ("AContextBase.h", "AEntity* SetHUD(int32_t newValue);"),
            ("AGenerated.cpp", '"Could not set HUD!\\n" + ToString() + " already has an entity with UI.HUDComponent!"'),
            ("AGenerated.cpp", '"You should check if the context already has a hUDEntity before setting it or use '
                               'context.ReplaceHUD()."'),
        ]
        for name, fragment in cases:
            with self.subTest(fragment):
                self.assertIn(fragment, texts[name])

    def test_unchanged_output_is_not_rewritten(self):
        tables = {"A": "context A\ncomponent XComponent flag\n"}
        _, _, out = run(tables)
        tmp = os.path.dirname(out)
        path = os.path.join(out, "AEntity.h")
        os.utime(path, (1, 1))
        subprocess.run([sys.executable, GEN, "--out", out, "--include", "gen", os.path.join(tmp, "A.table")], check=True)
        self.assertEqual(os.stat(path).st_mtime, 1)


if __name__ == "__main__":
    unittest.main()
