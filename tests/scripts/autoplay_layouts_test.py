#!/usr/bin/env python3
"""The all-layouts driver's own verdicts, over a small content folder and a stand-in for the game that answers
as the bot reports: a won layout passes with its game time, a lost one fails the run, a layout without a win
condition is skipped and named, and the exit code says which of these happened."""

import json
import os
import stat
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DRIVER = os.path.join(HERE, "autoplay_layouts.py")

# The stand-in game: reads the script it is given and plays the bot's part. Belt 1 level 2 is always lost;
# belt 2 level 2 is lost with the run's own seed and won with seed 3; every other layout is won.
FAKE_GAME = r"""#!/usr/bin/env python3
import sys
script = open(sys.argv[sys.argv.index("--script") + 1]).read()
if "--autoplay" not in sys.argv or "load 01_Game" not in script:
    print("not started as the menu starts a level"); sys.exit(1)
if "select beltNum 1" in script and "select levelNumber 2" in script:
    print("autoplay: the level is lost: the fighter is down after 12.50 s of game time", flush=True)
    import time; time.sleep(30)  # the driver stops it at once
    sys.exit(1)
if "select beltNum 2" in script and "select levelNumber 2" in script and "3" not in sys.argv[-2:]:
    print("autoplay: the level is lost: the time ran out after 99.00 s of game time", flush=True)
    sys.exit(1)
print("autoplay: the level is won after 33.25 s of game time")
"""


def layout(name, units):
    waves = [{"EnemyList": ["/x"] * units}] if units else []
    return {"name": name, "components": [{"type": "EnemyWaveSystem", "EnemyWaves": waves}]}


def write_content(root, units_of):
    os.makedirs(os.path.join(root, "prototypes"))

    def put(name, data):
        with open(os.path.join(root, "prototypes", name + ".json"), "w") as f:
            json.dump(data, f)

    for belt in range(1, 5):
        put(f"LevelsBelt{belt}", {"name": f"Belt{belt}",
                                   "components": [{"type": "Beltlevelmanager",
                                                   "Levels": [f"/Belt{belt}/Level1", f"/Belt{belt}/Level2"]}],
                                   "children": [layout("Level1", units_of(f"belt{belt}-level1")),
                                                layout("Level2", units_of(f"belt{belt}-level2"))]})
    for proto, controller, label in (("LevelsDestruction", "destructionmodeingame", "destruction"),
                                     ("LevelsMonster", "monstermodeingame", "monster")):
        put(proto, {"name": label, "components": [{"type": controller, "Levels": [f"/{label}/Levels/Level1"]}],
                    "children": [{"name": "Levels", "children": [layout("Level1", units_of(f"{label}-1"))]}]})


def run(content, game, *names):
    done = subprocess.run([sys.executable, DRIVER, game, content, *names], capture_output=True, text=True,
                          timeout=20)
    return done.returncode, done.stdout


def main():
    failures = []

    def check(what, condition, output):
        if not condition:
            failures.append(f"{what}\n{output}")

    with tempfile.TemporaryDirectory() as work:
        game = os.path.join(work, "brawler")
        with open(game, "w") as f:
            f.write(FAKE_GAME)
        os.chmod(game, os.stat(game).st_mode | stat.S_IEXEC)

        full = os.path.join(work, "full")
        write_content(full, lambda name: 3)
        code, out = run(full, game, "belt1-level1", "destruction-1", "monster-1")
        check("won layouts pass with their game time", code == 0 and out.count("won in 33.2 s") == 3, out)
        code, out = run(full, game)
        check("a lost layout fails the run and is named with each try", code == 1 and
              "belt1-level2 (1 waves, 3 units): lost: the fighter is down after 12.5 s of game time; seed 2: lost: "
              "the fighter is down after 12.5 s of game time; seed 3: lost" in out and
              "not won: belt1-level2" in out, out)
        code, out = run(full, game, "belt2-level2")
        check("a layout won at a later try passes and names its seed", code == 0 and
              "belt2-level2 (1 waves, 3 units): won in 33.2 s of game time (seed 3; before: lost: the time ran out "
              "after 99.0 s of game time; seed 2: lost: the time ran out after 99.0 s of game time)" in out, out)

        partial = os.path.join(work, "partial")
        write_content(partial, lambda name: 0 if name.startswith("monster") else 2)
        code, out = run(partial, game, "belt2-level1", "monster-1")
        check("a layout without a win condition is skipped and named", code == 77 and
              "monster-1: skipped, no win condition yet" in out and "belt2-level1 (1 waves, 2 units): won" in out,
              out)
        code, out = run(partial, game, "belt9-level1")
        check("an unknown layout name is refused", code == 2 and "no such layout: belt9-level1" in out, out)

    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
