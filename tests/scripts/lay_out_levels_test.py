"""Tests of scripts/lay-out-levels: the shipped plan gives the shipped catalogue, and bad plans are refused."""
import json
import os
import sys
import tempfile
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The script has no .py name, so it is loaded as a module by hand.
SCRIPT = os.path.join(ROOT, "scripts", "lay-out-levels")
lol = types.ModuleType("lay_out_levels")
lol.__file__ = SCRIPT
sys.modules[lol.__name__] = lol
with open(SCRIPT, encoding="utf-8") as f:
    exec(compile(f.read(), SCRIPT, "exec"), lol.__dict__)

LEVELS = os.path.join(ROOT, "assets", "levels")


def no_solver(name):
    raise AssertionError(f"{name} should keep its count from the catalogue")


class ShippedPlan(unittest.TestCase):
    def test_the_plan_gives_the_shipped_catalogue(self):
        with open(os.path.join(LEVELS, "catalogue.json"), encoding="utf-8") as f:
            shipped = json.load(f)
        with open(os.path.join(LEVELS, "layout.txt"), encoding="utf-8") as f:
            plan = f.read()
        made = lol.lay_out(plan, shipped, LEVELS, no_solver)
        self.assertEqual(made["templates"], shipped["templates"])
        self.assertEqual(made["standardActionsText"], shipped["standardActionsText"])
        for i, (a, b) in enumerate(zip(made["list"], shipped["list"])):
            self.assertEqual(a, b, f"slot {i}: run scripts/lay-out-levels after changing layout.txt")
        self.assertEqual(len(made["list"]), len(shipped["list"]))


class SmallPlans(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        for name, kind in [("1", "Normal"), ("2", "Normal"), ("3", "Normal"), ("S1", "Secret"), ("S2", "Secret")]:
            with open(os.path.join(self.dir.name, name + ".txt"), "w", encoding="utf-8") as f:
                f.write(f"name: {name}\ntype: {kind}\nexit: UpLeft\ngrid:\n###\n#@G\n###\n")

    def tearDown(self):
        self.dir.cleanup()

    def lay_out(self, plan, old=None, solved=lambda n: 7):
        return lol.lay_out(plan, old or {}, self.dir.name, solved)

    def test_fields_of_a_small_plan(self):
        old = {"templates": ["2.txt", "gone.txt"], "standardActionsText": "5,9"}
        c = self.lay_out("row 1 2 . . . S1\nrow . . . . . .\nrow . 3 . . . .\nbranch 2 > 3\nbranch 1 > S1\n", old)
        # Kept levels keep their place in the template list; a level gone from the plan leaves it.
        self.assertEqual(c["templates"], ["2.txt", "1.txt", "S1.txt", "3.txt"])
        self.assertEqual(c["standardActionsText"], "5,7,7,7")
        one, two, secret, three = c["list"][0], c["list"][1], c["list"][5], c["list"][13]
        self.assertEqual(one["neighbor"], [1])
        self.assertEqual(two["neighbor"], [0])
        self.assertEqual((two["hasBranchOut"], two["branchIndex"], two["branchDirection"]), (True, 13, ["Down"]))
        self.assertEqual((three["levelsRequire"], three["sourceDirection"]), ([1], ["Up"]))
        self.assertEqual((one["branchIndex"], one["branchDirection"]), (5, ["Right"]))
        self.assertEqual((secret["type"], secret["crownsRequire"], secret["sourceDirection"]),
                         ("Secret", 10, ["Left"]))
        self.assertEqual(two["standardActions"], 5)
        self.assertEqual(len(c["list"]), 14, "trailing empty slots are dropped")

    def test_bad_plans_are_refused(self):
        cases = [
            ("row 1 2 3\n", "has 6 slots"),
            ("row 1 2 . . . .\nbranch 1 > 2\n", "neighbours"),
            ("row 1 . . . . .\nrow . 2 . . . .\nbranch 1 > 2\n", "neither one column nor one row"),
            ("row 1 . 2 . . .\nbranch 1 > 3\n", "'3' has no slot"),
            ("row 1 . 2 . . 1\n", "two slots"),
            ("row 1 . 2 . . .\nbranch 1 > 2\nbranch 1 > 2\n", "already branches"),
            ("column 1\n", "unknown line"),
            ("row S2 . . . . S1\n", "must be named S1"),
        ]
        for plan, message in cases:
            with self.subTest(plan=plan):
                with self.assertRaises(lol.PlanError) as e:
                    self.lay_out(plan)
                self.assertIn(message, str(e.exception))

    def test_a_level_file_named_otherwise_is_refused(self):
        with open(os.path.join(self.dir.name, "2.txt"), "w", encoding="utf-8") as f:
            f.write("name: 20\nexit: UpLeft\ngrid:\n###\n#@G\n###\n")
        with self.assertRaises(lol.PlanError):
            self.lay_out("row 1 2 . . . .\n")


if __name__ == "__main__":
    sys.exit(unittest.main())
