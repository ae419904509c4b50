#!/usr/bin/env python3
"""Writes the menu's pictures into content/textures/:

    LinkWebsite.png   a globe: the settings panel's website link
    LinkPrivacy.png   a shield with a keyhole: the privacy-policy link
    LinkSupport.png   a speech bubble with three dots: the support link

Each is white with soft edges on transparency, so the image's colour tints it. Each file carries a text chunk
"generatedBy" naming this tool; edit this file, not its pictures, and commit both.

    python3 tools/make_menu_sprites.py          write the files
    python3 tools/make_menu_sprites.py --check  exit 1 naming every picture that differs from what would be
                                                written, is missing, or is one it no longer makes
"""

import math
import pathlib
import sys

import generated_content

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_hud_sprites import encode, made_here, render  # noqa: E402  the shared drawing and PNG writing

TOOL = "tools/make_menu_sprites.py"
WHITE = (1.0, 1.0, 1.0)
SIZE = 64
STROKE = 0.045  # half the width of a line, in units of the picture


def filled(inside):
    """A shade that is white where `inside(x, y)` holds and clear elsewhere."""
    return lambda x, y: (1.0, WHITE) if inside(x, y) else (0.0, WHITE)


def globe(x, y):
    """An outlined circle with its equator, two parallels, the middle meridian and one pair of curved ones."""
    u, v = x - 0.5, y - 0.5
    r = math.hypot(u, v)
    if abs(r - 0.42) < STROKE:
        return True
    if r > 0.42:
        return False
    meridian = abs(math.hypot(u / 0.19, v / 0.42) - 1.0) * 0.19 < STROKE * 0.9
    parallels = any(abs(v - at) < STROKE * 0.8 for at in (-0.2, 0.0, 0.2))
    return abs(u) < STROKE * 0.8 or meridian or parallels


def shield(x, y):
    """A shield, flat on top and pointed below, with a keyhole left clear in it."""
    u = x - 0.5
    if y < 0.1 or y > 0.92:
        return False
    half = 0.36 if y <= 0.52 else 0.36 * math.sqrt(max(1.0 - ((y - 0.52) / 0.4) ** 2, 0.0))
    if abs(u) > half:
        return False
    hole = math.hypot(u, y - 0.4) < 0.085 or (0.4 <= y <= 0.66 and abs(u) < 0.03 + (y - 0.4) * 0.12)
    return not hole


def bubble(x, y):
    """A speech bubble with its tail below on the left, and three dots left clear in it."""
    u, v = x - 0.5, y - 0.44
    body = math.hypot(u / 0.44, v / 0.32) <= 1.0
    # The tail: a triangle from the body's lower left down to a point.
    tail = 0.62 <= y <= 0.9 and 0.2 <= x <= 0.42 and (x - 0.2) / 0.22 >= (y - 0.62) / 0.28
    if not (body or tail):
        return False
    return not any(math.hypot(x - dot, y - 0.44) < 0.06 for dot in (0.3, 0.5, 0.7))


def outputs():
    return {"LinkWebsite.png": render(SIZE, SIZE, filled(globe)),
            "LinkPrivacy.png": render(SIZE, SIZE, filled(shield)),
            "LinkSupport.png": render(SIZE, SIZE, filled(bubble))}


def main():
    args = generated_content.parser(__doc__.split("\n\n")[0]).parse_args()
    files = {f"textures/{name}": encode(picture, TOOL) for name, picture in outputs().items()}
    # Pictures this tool once made and no longer makes are stale: found by their generatedBy chunk.
    made = [str(path.relative_to(args.content)) for path in sorted((args.content / "textures").glob("*.png"))
            if made_here(path, TOOL)]
    return generated_content.finish(files, args, __file__, owned=made)


if __name__ == "__main__":
    sys.exit(main())
