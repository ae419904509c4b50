#!/usr/bin/env python3
"""The bot plays every adventure, destruction and monster layout headless, from the state the menu starts it in,
and must win each: the level-complete panel has to show. Prints the game time each took.

    autoplay_layouts.py BRAWLER CONTENT_DIR [LAYOUT...]

LAYOUT narrows the run to some layouts, by the names this prints ("belt1-level2", "destruction-3", "monster-1").
A layout the bot loses is played again with other seeds, up to ATTEMPTS tries, as a player would try a level
again: the test proves that each layout can be won through the player's controls, and names the seed of a win
that was not the first try (the hardest layouts are close fights for the bot: it wins most of them, not all).
The layouts come from the level prototypes the level scene places (LevelsBelt1..4, LevelsDestruction,
LevelsMonster), in the order their controllers list them. A layout with no win condition yet (no waves with
units, not a bonus level) cannot be won by anyone; it is reported and skipped. Exit codes: 0 every layout won;
1 a layout with a win condition was not won; 77 (the test's skip code) every layout that could be played was
won, but some have no win condition yet.
"""

import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

SKIP = 77
ATTEMPTS = 3  # tries per layout: the run's own seed, then RETRY_SEEDS
RETRY_SEEDS = (2, 3)
GAME_SECONDS_PER_LAYOUT = 600  # the bot gives up on a layout after ten minutes of game time
FRAMES = (GAME_SECONDS_PER_LAYOUT + 30) * 60
REPORT = re.compile(r"^autoplay: the level is (.*) after ([0-9.]+) s of game time$")


def find_child(node, name):
    for child in node.get("children", []):
        if child.get("name") == name:
            return child
    return None


def resolve(root, path):
    """The object of a prototype's tree at a path such as /Belt1/Level2 (the first part is the root's name)."""
    parts = [p for p in path.split("/") if p]
    if not parts or parts[0] != root.get("name"):
        return None
    node = root
    for part in parts[1:]:
        node = find_child(node, part)
        if node is None:
            return None
    return node


def component(node, type_name):
    for c in node.get("components", []):
        if c.get("type") == type_name:
            return c
    return None


def win_condition(layout):
    """Why the layout can be won, or None when it has nothing to win yet."""
    waves = component(layout, "EnemyWaveSystem")
    if waves is None:
        return None
    units = sum(len(w.get("EnemyList", [])) for w in waves.get("EnemyWaves", []))
    if units:
        return f"{len(waves['EnemyWaves'])} waves, {units} units"
    if waves.get("isbonuslevel"):
        return "a bonus level's countdown"
    return None


def layouts(content):
    """(name, mode, selections, layout object) for every layout, in the menu's order."""
    def load(prototype):
        with open(os.path.join(content, "prototypes", prototype + ".json"), encoding="utf-8") as f:
            return json.load(f)

    found = []
    for belt in range(1, 5):
        root = load(f"LevelsBelt{belt}")
        for level, path in enumerate(component(root, "Beltlevelmanager")["Levels"], start=1):
            found.append((f"belt{belt}-level{level}", 0,
                          [("beltNum", belt), ("levelNumber", level)], resolve(root, path)))
    for prototype, controller, mode, selection, label in (
            ("LevelsDestruction", "destructionmodeingame", 2, "DeslevelNumber", "destruction"),
            ("LevelsMonster", "monstermodeingame", 3, "MonsterDeslevelNumber", "monster")):
        root = load(prototype)
        for number, path in enumerate(component(root, controller)["Levels"], start=1):
            found.append((f"{label}-{number}", mode, [(selection, number)], resolve(root, path)))
    return found


def script_for(mode, selections):
    # As the menu leaves things: the mode stored, the upgrade screen's starting walk speed for each fighter,
    # the level's selections set; then the level scene. The bot (--autoplay) presses START itself.
    lines = [f"store set int ModetoPlay {mode}"]
    lines += [f"store set float Playerspeedlevel{fighter} 4" for fighter in range(4)]
    lines += ["select currentPlayer 0"] + [f"select {name} {value}" for name, value in selections]
    lines += ["load 01_Game",
              f"until /Canvas/CompletePanel:Object.activeSelf == true {GAME_SECONDS_PER_LAYOUT}",
              "quit"]
    return "\n".join(lines) + "\n"


def play_once(brawler, name, mode, selections, work, seed):
    """(won, what happened) for one try at a layout; seed None plays with the run's own seed."""
    tag = name if seed is None else f"{name}-seed{seed}"
    script = os.path.join(work, tag + ".script")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_for(mode, selections))
    command = [brawler, "--headless", "--autoplay", "--save-dir", os.path.join(work, tag + "-save"),
               "--frames", str(FRAMES), "--script", script]
    if seed is not None:
        command += ["--seed", str(seed)]
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True) as run:
        report = None
        output = []
        for line in run.stdout:
            output.append(line)
            match = REPORT.match(line.strip())
            if match:
                report = (match.group(1), float(match.group(2)))
                if report[0] != "won":
                    run.kill()  # the fighter is down or the time ran out: no need to wait for the limit
                    break
        code = run.wait()
    if code == 0 and report and report[0] == "won":
        return True, f"won in {report[1]:.1f} s of game time"
    if report:
        return False, f"{report[0]} after {report[1]:.1f} s of game time"
    tail = "".join(output[-5:]).strip()
    return False, f"no result (exit code {code}): {tail}"


def play(brawler, name, mode, selections, work):
    """(won, what happened) for a layout, over up to ATTEMPTS tries."""
    missed = []
    for seed in (None,) + RETRY_SEEDS[:ATTEMPTS - 1]:
        won, what = play_once(brawler, name, mode, selections, work, seed)
        if won:
            if missed:
                what += f" (seed {seed}; before: {'; '.join(missed)})"
            return True, what
        missed.append(what if seed is None else f"seed {seed}: {what}")
    return False, "; ".join(missed)


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip())
        return 2
    brawler, content, wanted = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    all_layouts = [entry for entry in layouts(content) if not wanted or entry[0] in wanted]
    if wanted - {entry[0] for entry in all_layouts}:
        print("no such layout: " + ", ".join(sorted(wanted - {entry[0] for entry in all_layouts})))
        return 2
    lost, unwinnable = [], []
    # Each layout plays in its own process with its own save folder, so they run side by side; the lines are
    # printed in the layouts' order as each result in that order comes in.
    workers = max(2, os.cpu_count() or 1)
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(workers) as pool:
        runs = []
        for name, mode, selections, layout in all_layouts:
            condition = None if layout is None else win_condition(layout)
            future = None
            if condition is not None:
                future = pool.submit(play, brawler, name, mode, selections, work)
            runs.append((name, layout, condition, future))
        for name, layout, condition, future in runs:
            if layout is None:
                print(f"{name}: the controller names a layout that is not there", flush=True)
                lost.append(name)
                continue
            if condition is None:
                print(f"{name}: skipped, no win condition yet (no waves with units)", flush=True)
                unwinnable.append(name)
                continue
            won, what = future.result()
            print(f"{name} ({condition}): {what}", flush=True)
            if not won:
                lost.append(name)
    if lost:
        print(f"not won: {', '.join(lost)}")
        return 1
    if unwinnable:
        print(f"no win condition yet, so not played: {', '.join(unwinnable)}")
        return SKIP
    print(f"all {len(all_layouts)} layouts won")
    return 0


if __name__ == "__main__":
    sys.exit(main())
