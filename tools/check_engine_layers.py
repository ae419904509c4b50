#!/usr/bin/env python3
"""Checks that the engine stays below the game, and its core below the other engine modules.

1. Nothing in engine/ includes game/ or app/: the runtime knows no game rule.
2. engine/core includes only its own headers, the standard library, GLM and nlohmann-json: it defines the
   interfaces of the outside world it needs (input state, clock, device, store), and the modules that talk to
   SDL2, SQLite, Bullet, OpenAL Soft or OpenGL implement them, so the core builds without any of those.

Prints every breach, one a line (file:line: what), and exits 1 when there is any.

    tools/check_engine_layers.py [--root DIR]     (DIR defaults to the repository this script is in)
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
CORE_MAY_INCLUDE_SYSTEM = ("glm/", "nlohmann/")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")


def breaches(root):
    found = []
    engine = os.path.join(root, "engine")
    for folder, _, files in sorted(os.walk(engine)):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            in_core = relative.startswith("engine/core/")
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    quote, target = match.groups()
                    where = f"{relative}:{number}"
                    if quote == '"' and target.startswith(("game/", "app/")):
                        found.append(f"{where}: the engine includes {target}; the runtime knows no game")
                    elif in_core and quote == '"' and not target.startswith("engine/core/"):
                        found.append(f"{where}: the core includes {target}; the core sits below every module")
                    elif in_core and quote == "<" and "/" in target and not target.startswith(CORE_MAY_INCLUDE_SYSTEM):
                        found.append(f"{where}: the core includes <{target}>; only the standard library, GLM and "
                                     "nlohmann-json may be used there")
                    elif in_core and quote == "<" and re.match(r"(SDL|sqlite3|bt|epoxy|AL)", target):
                        found.append(f"{where}: the core includes <{target}>; only the standard library, GLM and "
                                     "nlohmann-json may be used there")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    problems = breaches(parser.parse_args().root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
