#!/usr/bin/env python3
"""Checks a screenshot of a level-end panel: its size is the window's, it shows a drawn scene, and enough of it
is the panels' gold (stars, title, prize) to say the panel is on screen.

    python3 tests/scripts/level_end_picture.py FILE WIDTH HEIGHT MIN_GOLD_SHARE
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent.parent / "tools"))
from check_screenshot import read_png  # noqa: E402


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    path, want_w, want_h, min_share = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    width, height, channels, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        print(f"{path}: {width}x{height}, expected {want_w}x{want_h}")
        return 1
    gold, colours = 0, set()
    for row in rows:
        for x in range(0, width * channels, channels):
            r, g, b = row[x], row[x + 1], row[x + 2]
            colours.add((r, g, b))
            if r > 200 and 180 < g < 235 and b < 100:
                gold += 1
    share = gold / (width * height)
    if len(colours) < 16 or share < min_share:
        print(f"{path}: {len(colours)} colours, gold share {share:.4f} (wanted {min_share}): no panel on screen")
        return 1
    print(f"{path} ({width}x{height}): {len(colours)} colours, gold share {share:.4f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
