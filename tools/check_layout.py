#!/usr/bin/env python3
"""Checks two rules of the source tree and prints every breach, one a line; the exit code is 1 when there is any.

1. The includes in game/ follow the game's direction of dependence (docs/game-layout.md): a file may include
   files of its own folder and of folders below it, never of a folder above it or beside it. The shared headers
   directly in game/ (LevelHooks.h, GameTypes.h) sit below every folder and include none; the sources directly in
   game/ (GameTypes.cpp) sit above them all.
2. No two paths in the tree differ only in case: on macOS and Windows checkouts one would overwrite the other.

    tools/check_layout.py [--root DIR]     (DIR defaults to the repository this script is in)
"""

import argparse
import os
import re
import sys

# The game's folders from the bottom up. Folders in one entry are peers: neither may include the other.
LAYERS = [
    ["progress", "ads"],
    ["maths"],
    ["input", "camera"],
    ["unit"],
    ["player"],
    ["enemy"],
    ["pickups", "projectiles", "props"],
    ["hud"],
    ["level"],
    ["rewards"],
    ["menu"],
]
RANK = {folder: rank for rank, peers in enumerate(LAYERS) for folder in peers}
SHARED = "shared headers of game/"  # the headers directly in game/
TOP = "sources directly in game/"

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def layer_of(relative):
    """The layer of a path below game/ ("unit/UnitAnimator.h" -> "unit"), SHARED or TOP for files in game/."""
    parts = relative.split("/")
    if len(parts) == 1:
        return SHARED if relative.endswith((".h", ".hpp")) else TOP
    return parts[0]


def rank_of(layer):
    if layer == SHARED:
        return -1
    if layer == TOP:
        return len(LAYERS)
    return RANK.get(layer)


def included_game_path(root, including_file, name):
    """The path below game/ that an include names, or None when it names no file of game/."""
    if name.startswith("game/"):
        return name[len("game/"):]
    # A relative include that reaches into game/ from where the including file lives.
    resolved = os.path.normpath(os.path.join(os.path.dirname(including_file), name))
    game_dir = os.path.join(root, "game") + os.sep
    if resolved.startswith(game_dir) and os.path.exists(resolved):
        return os.path.relpath(resolved, game_dir).replace(os.sep, "/")
    return None


def describe(layer):
    return layer if layer in (SHARED, TOP) else "game/" + layer


def include_breaches(root):
    breaches = []
    unplaced = set()  # folders without a place, reported once each
    game_dir = os.path.join(root, "game")
    for directory, subdirectories, files in os.walk(game_dir):
        subdirectories.sort()
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, file_name)
            relative = os.path.relpath(path, game_dir).replace(os.sep, "/")
            shown = "game/" + relative
            own = layer_of(relative)
            own_rank = rank_of(own)
            if own_rank is None:
                if own not in unplaced:
                    unplaced.add(own)
                    breaches.append(f"{shown}: the folder game/{own} has no place in the direction of dependence; "
                                    "add it to LAYERS in tools/check_layout.py and to docs/game-layout.md")
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, start=1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = included_game_path(root, path, match.group(1))
                    if target is None:
                        continue
                    other = layer_of(target)
                    if other == own and own not in (SHARED, TOP):
                        continue
                    other_rank = rank_of(other)
                    if other_rank is None:
                        breaches.append(f"{shown}:{number}: includes game/{target} from the folder game/{other}, "
                                        "which has no place in the direction of dependence")
                    elif own == SHARED:
                        breaches.append(f"{shown}:{number}: a shared header of game/ includes game/{target}; "
                                        "these headers sit below every folder and include none")
                    elif other_rank == own_rank:
                        breaches.append(f"{shown}:{number}: {describe(own)} includes game/{target}, but "
                                        f"{describe(own)} and {describe(other)} are peers and neither may "
                                        "include the other")
                    elif other_rank > own_rank:
                        breaches.append(f"{shown}:{number}: {describe(own)} includes game/{target}, but "
                                        f"{describe(other)} is above {describe(own)}; reach it through an interface "
                                        "below (for the level: game/LevelHooks.h; see docs/game-layout.md)")
    return breaches


def skipped(relative_directory, name):
    """Directories that are no part of a checkout: git's own and the build folders at the top."""
    if name == ".git" or name == "__pycache__":
        return True
    return relative_directory == "" and (name == "build" or name.startswith("build-"))


def case_breaches(root):
    by_folded = {}
    for directory, subdirectories, files in os.walk(root):
        relative_directory = os.path.relpath(directory, root).replace(os.sep, "/")
        relative_directory = "" if relative_directory == "." else relative_directory
        subdirectories[:] = sorted(d for d in subdirectories if not skipped(relative_directory, d))
        for name in subdirectories + sorted(files):
            relative = f"{relative_directory}/{name}" if relative_directory else name
            by_folded.setdefault(relative.casefold(), []).append(relative)
    return [f"{' and '.join(sorted(paths))}: these paths differ only in case, so one overwrites the other on "
            "macOS and Windows checkouts; rename one"
            for paths in sorted(by_folded.values()) if len(paths) > 1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--root", default=default_root, help="the tree to check (default: this repository)")
    arguments = parser.parse_args()
    root = os.path.abspath(arguments.root)
    if not os.path.isdir(os.path.join(root, "game")):
        print(f"{root}: no game/ folder here, so there is nothing to check", file=sys.stderr)
        return 2
    breaches = include_breaches(root) + case_breaches(root)
    for breach in breaches:
        print(breach)
    if breaches:
        print(f"{len(breaches)} layout problem(s) in {root}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
