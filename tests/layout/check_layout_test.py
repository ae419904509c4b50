#!/usr/bin/env python3
"""Cases of tools/check_layout.py, each on a small tree made for it: what it must report and what it must let pass."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "tools", "check_layout.py")


def file_system_keeps_case():
    with tempfile.TemporaryDirectory() as probe:
        for name in ("a", "A"):
            open(os.path.join(probe, name), "w").close()
        return len(os.listdir(probe)) == 2


def run(root):
    done = subprocess.run([sys.executable, "-B", SCRIPT, "--root", root], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


class CheckLayout(unittest.TestCase):
    def tree(self, files):
        """A temporary tree with `files` (path -> text) and an empty game/ folder at least."""
        folder = tempfile.TemporaryDirectory(prefix="check-layout-")
        self.addCleanup(folder.cleanup)
        root = folder.name
        os.makedirs(os.path.join(root, "game"))
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        return root

    def test_the_fixtures_backward_include_is_the_one_problem(self):
        code, lines = run(os.path.join(HERE, "backward-include"))
        self.assertEqual(code, 1)
        self.assertEqual(lines, ["game/unit/Health.h:4: game/unit includes game/level/Manager.h, but game/level is "
                                 "above game/unit; reach it through an interface below (for the level: "
                                 "game/LevelHooks.h; see docs/game-layout.md)"])

    def test_includes_downwards_within_a_folder_and_of_shared_headers_pass(self):
        root = self.tree({
            "game/LevelHooks.h": '#include "engine/core/Event.h"\n',
            "game/GameTypes.cpp": '#include "game/menu/Menu.h"\n#include "game/progress/Keys.h"\n',
            "game/unit/Health.h": '#include "game/LevelHooks.h"\n#include "game/unit/State.h"\n'
                                  '#include "game/maths/Curve.h"\n#include <game/progress/Keys.h>\n',
            "game/level/Manager.cpp": '#include "game/unit/Health.h"\n#include "game/ads/Ads.h"\n',
        })
        self.assertEqual(run(root), (0, []))

    def test_reports_each_include_against_the_direction(self):
        cases = {
            "peers": ('game/pickups/Crate.cpp', '#include "game/props/Box.h"\n',
                      "game/pickups/Crate.cpp:1: game/pickups includes game/props/Box.h, but game/pickups and "
                      "game/props are peers and neither may include the other"),
            "relative path": ("game/unit/Health.cpp", '#include "../level/Manager.h"\n',
                              "game/unit/Health.cpp:1: game/unit includes game/level/Manager.h, but game/level is "
                              "above game/unit"),
            "angle brackets": ("game/player/Fighter.cpp", "#include <game/enemy/Thug.h>\n",
                               "game/player/Fighter.cpp:1: game/player includes game/enemy/Thug.h, but game/enemy "
                               "is above game/player"),
            "shared header": ("game/LevelHooks.h", '#include "game/level/Manager.h"\n',
                              "game/LevelHooks.h:1: a shared header of game/ includes game/level/Manager.h"),
        }
        for name, (path, text, expected) in cases.items():
            with self.subTest(name):
                root = self.tree({path: text, "game/level/Manager.h": "",
                                  "game/props/Box.h": "", "game/enemy/Thug.h": ""})
                code, lines = run(root)
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(expected), lines[0])

    def test_a_folder_without_a_place_is_reported_once(self):
        root = self.tree({"game/widgets/A.h": "", "game/widgets/B.h": ""})
        code, lines = run(root)
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("the folder game/widgets has no place in the direction of dependence", lines[0])

    @unittest.skipUnless(file_system_keeps_case(), "this file system does not keep names that differ only in case")
    def test_paths_that_differ_only_in_case_are_reported(self):
        for name, files, expected in [
                ("files", {"game/unit/UNITSTATE.h": "", "game/unit/UnitState.h": ""},
                 "game/unit/UNITSTATE.h and game/unit/UnitState.h: these paths differ only in case"),
                ("folders", {"content/Scenes/a.json": "", "content/scenes/b.json": ""},
                 "content/Scenes and content/scenes: these paths differ only in case")]:
            with self.subTest(name):
                code, lines = run(self.tree(files))
                self.assertEqual(code, 1)
                self.assertIn(expected, "\n".join(lines))

    @unittest.skipUnless(file_system_keeps_case(), "this file system does not keep names that differ only in case")
    def test_build_folders_and_git_are_no_part_of_the_checkout(self):
        root = self.tree({"build/Cache.txt": "", "build/cache.txt": "", "build-asan/A": "", "build-asan/a": "",
                          ".git/HEAD": "", ".git/head": ""})
        self.assertEqual(run(root), (0, []))


if __name__ == "__main__":
    unittest.main()
