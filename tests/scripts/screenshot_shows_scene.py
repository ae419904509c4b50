#!/usr/bin/env python3
"""Checks a screenshot of the sandbox scene: a lit picture of many colours, not one flat colour, with the banner
ad at the top centre standing out from the sky and the dark control panel at the left.

    screenshot_shows_scene.py FILE.png

Exits with 1 and says what is wrong otherwise.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from check_screenshot import read_png  # noqa: E402  (the project's PNG reader)


def main():
    path = sys.argv[1]
    try:
        width, height, channels, rows = read_png(path)
    except (OSError, ValueError) as problem:
        sys.exit(str(problem))

    def pixel(fx, fy):  # from the top-left corner, as fractions of the picture
        x, y = int(fx * (width - 1)), int(fy * (height - 1))
        return tuple(rows[y][x * channels : x * channels + 3])

    colours = {rows[y][x : x + 3] for y in range(0, height, 4) for x in range(0, width * channels, 4 * channels)}
    problems = []
    if len(colours) < 200:
        problems.append(f"only {len(colours)} colours: not a lit scene")
    sky, banner = pixel(0.02, 0.02), pixel(0.5, 0.05)
    if sum(abs(a - b) for a, b in zip(sky, banner)) < 60:
        problems.append(f"the top centre {banner} looks like the sky {sky}: no banner")
    panel = pixel(0.035, 0.5)  # the panel's margin, left of its buttons
    if sum(panel) / 3 > 60:
        problems.append(f"the left middle {panel} is not the dark panel")
    if problems:
        sys.exit(f"{path}: " + "; ".join(problems))
    print(f"{path}: {width}x{height}, {len(colours)} colours sampled, sky {sky}, banner {banner}, panel {panel}")


if __name__ == "__main__":
    main()
