#!/usr/bin/env python3
"""Writes the HUD's pictures into content/textures/:

    PortraitFighter0.png .. PortraitFighter3.png  each fighter's head and shoulders in the colours of its
                                                  model (tools/make_fighter_content.py): the health bar's
                                                  portrait and the progress bar's icon
    Coin.png                                      a gold coin with a rim and a star: the icon by the balance

Portraits and the coin are drawn in their own colours (the image's colour stays white). Each file carries a
text chunk "generatedBy" naming this tool; edit this file, not its pictures, and commit both.

    python3 tools/make_hud_sprites.py          write the files
    python3 tools/make_hud_sprites.py --check  exit 1 naming every picture that differs from what would be
                                               written, is missing, or is one it no longer makes
"""

import math
import pathlib
import struct
import sys
import zlib

import generated_content

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_fighter_content import FIGHTERS  # noqa: E402  the fighters' colours

TOOL = "tools/make_hud_sprites.py"
SAMPLES = 4  # per axis, for the soft edges
BACKDROP = (0.16, 0.18, 0.24)


def darker(colour, by):
    return tuple(c * by for c in colour)


def portrait(fighter):
    """The shade of a portrait at (x, y), y down: a rounded backdrop, shoulders in the top's colour, the neck
    and head in the skin's, hair on top when the fighter has any, and two eyes."""
    skin, top, hair = fighter["skin"], fighter["top"], fighter["hair"]

    def shade(x, y):
        u, v = x - 0.5, y - 0.5
        corner = max(abs(u) - 0.38, 0.0) ** 2 + max(abs(v) - 0.38, 0.0) ** 2
        if corner > 0.12 ** 2:
            return 0.0, BACKDROP
        if y > 0.78 and abs(u) < 0.42 - (1.0 - y) * 0.6:
            return 1.0, top
        if abs(u) < 0.08 and 0.62 < y <= 0.8:
            return 1.0, darker(skin, 0.85)
        head = math.hypot(u / 0.22, (y - 0.45) / 0.26)
        if head <= 1.0:
            if hair and y < 0.36 and head > 0.35:
                return 1.0, hair
            if abs(abs(u) - 0.085) < 0.03 and abs(y - 0.45) < 0.03:
                return 1.0, (0.08, 0.07, 0.07)
            return 1.0, darker(skin, 1.0 - 0.15 * max(u, 0.0) / 0.22)
        return 1.0, BACKDROP
    return shade


def coin(x, y):
    """A gold coin: a darker rim, a lighter face and a raised star in the middle."""
    r = math.hypot(x - 0.5, y - 0.5)
    if r > 0.47:
        return 0.0, (0, 0, 0)
    if r > 0.39:
        return 1.0, (0.80, 0.55, 0.08)
    angle = math.atan2(0.5 - y, x - 0.5) - math.pi / 2
    spike = 0.1 + 0.14 * max(math.cos(2.5 * angle), 0.0) ** 6  # five points
    if r < spike + 0.06:
        return 1.0, (1.0, 0.92, 0.45)
    return 1.0, (0.98, 0.77, 0.18)


def render(width, height, shade):
    rows = []
    for row in range(height):
        line = bytearray()
        for column in range(width):
            cover, light = 0.0, [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c, colour = shade((column + (sx + 0.5) / SAMPLES) / width, (row + (sy + 0.5) / SAMPLES) / height)
                    cover += c
                    for i in range(3):
                        light[i] += c * colour[i]
            alpha = cover / (SAMPLES * SAMPLES)
            rgb = [light[i] / cover if cover else 0.0 for i in range(3)]
            line += bytes([round(255 * min(max(v, 0.0), 1.0)) for v in rgb] + [round(255 * alpha)])
        rows.append(bytes(line))
    return width, height, rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def encode(picture, tool=TOOL):
    width, height, rows = picture
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"tEXt", b"generatedBy\x00" + tool.encode()) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def made_here(path, tool=TOOL):
    """True when the PNG's text chunk says `tool` made it."""
    try:
        return b"tEXt" + b"generatedBy\x00" + tool.encode() in path.read_bytes()[:200]
    except OSError:
        return False


def outputs():
    pictures = {f"PortraitFighter{index}.png": render(64, 64, portrait(f)) for index, f in enumerate(FIGHTERS)}
    pictures["Coin.png"] = render(48, 48, coin)
    return pictures


def main():
    args = generated_content.parser(__doc__.split("\n\n")[0]).parse_args()
    files = {f"textures/{name}": encode(picture) for name, picture in outputs().items()}
    # Pictures this tool once made and no longer makes are stale: found by their generatedBy chunk.
    made = [str(path.relative_to(args.content)) for path in sorted((args.content / "textures").glob("*.png"))
            if made_here(path)]
    return generated_content.finish(files, args, __file__, owned=made)


if __name__ == "__main__":
    sys.exit(main())
