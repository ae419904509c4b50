#!/usr/bin/env python3
"""Cases for tools/check_engine_layers.py on small made-up trees: each breach is reported, a clean tree is not."""

import os
import subprocess
import sys
import tempfile

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_engine_layers.py")

CASES = [
    # (file, its text, what the report must contain; None for a clean tree)
    ("engine/core/World.h", '#include "engine/core/Time.h"\n#include <vector>\n#include <glm/glm.hpp>\n', None),
    ("engine/core/World.h", '#include "engine/platform/Window.h"\n', "engine/core/World.h:1: the core includes"),
    ("engine/core/Store.cpp", '#include <sqlite3.h>\n', "engine/core/Store.cpp:1: the core includes <sqlite3.h>"),
    ("engine/core/Input.h", '#include <SDL2/SDL.h>\n', "the core includes <SDL2/SDL.h>"),
    ("engine/ui/Button.cpp", '\n#include "game/level/GameMangaer.h"\n', "engine/ui/Button.cpp:2: the engine includes game/"),
    ("engine/ui/Button.cpp", '#include "engine/render/Renderer.h"\n#include <SDL.h>\n', None),
]


def run(file, text):
    with tempfile.TemporaryDirectory() as root:
        path = os.path.join(root, file)
        os.makedirs(os.path.dirname(path))
        with open(path, "w") as out:
            out.write(text)
        done = subprocess.run([sys.executable, "-B", TOOL, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    failures = 0
    for file, text, expected in CASES:
        code, out = run(file, text)
        ok = (code == 0 and out == "") if expected is None else (code == 1 and expected in out)
        if not ok:
            failures += 1
            print(f"FAIL {file} {text!r}: exit {code}, printed {out!r}, wanted {expected!r}")
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
