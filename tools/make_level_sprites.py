#!/usr/bin/env python3
"""Writes the pictures of the level-end panels into content/textures/:

    Star.png   a five-pointed star: the level-complete panel's stars and their empty slots
    Belt.png   a championship belt: the new-belt notice's belt images

Both are white with soft edges on transparency, so the panel's image colour tints them (gold stars, grey slots,
each belt its colour). Each file carries a text chunk "generatedBy" naming this tool; edit this file, not its
pictures, and commit both.

    python3 tools/make_level_sprites.py          write the files
    python3 tools/make_level_sprites.py --check  exit 1 when a committed picture differs from what would be
                                                 written (pixels and size are compared, so another zlib's
                                                 compression does not count as a difference)
"""

import math
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXTURES = ROOT / "content" / "textures"
TOOL = "tools/make_level_sprites.py"
SAMPLES = 4  # per axis, for the soft edges


def star_outline(outer=0.48, inner=0.2):
    """The ten corners of a five-pointed star around the centre of the unit square, point up."""
    corners = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi / 2 + i * math.pi / 5
        corners.append((0.5 + radius * math.cos(angle), 0.52 - radius * math.sin(angle)))
    return corners


STAR = star_outline()


def star(x, y):
    """1 inside the star, else 0 (even-odd rule over its outline)."""
    inside = False
    for (x0, y0), (x1, y1) in zip(STAR, STAR[1:] + STAR[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return 1.0 if inside else 0.0


def belt(x, y):
    """Coverage and shade of a belt: a strap across, and a round plate with a rim in the middle."""
    u, v = x * 2.0 - 1.0, (y - 0.5) * 2.0  # u across -1..1, v -1..1
    plate = math.hypot(u * 2.4, v * 1.0)
    if plate <= 0.95:
        if plate >= 0.8:
            return 1.0, 0.75  # the plate's rim
        return 1.0, 1.0
    if abs(v) <= 0.42 and abs(u) <= 0.98:
        stitch = abs(abs(v) - 0.32) < 0.04 and int((u + 1) * 20) % 2 == 0
        return 1.0, 0.62 if stitch else 0.82
    return 0.0, 0.0


def render(width, height, shade):
    rows = []
    for row in range(height):
        line = bytearray()
        for column in range(width):
            cover, light = 0.0, 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / width
                    y = (row + (sy + 0.5) / SAMPLES) / height
                    result = shade(x, y)
                    c, l = result if isinstance(result, tuple) else (result, 1.0)
                    cover += c
                    light += c * l
            samples = SAMPLES * SAMPLES
            alpha = cover / samples
            grey = light / cover if cover else 1.0
            line += bytes((round(255 * grey), round(255 * grey), round(255 * grey), round(255 * alpha)))
        rows.append(bytes(line))
    return width, height, rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def encode(picture):
    width, height, rows = picture
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"tEXt", b"generatedBy\x00" + TOOL.encode()) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def decode(data):
    """(width, height, unfiltered rows, generatedBy) of a PNG this tool wrote; None for anything else."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, header, idat, source = 8, None, b"", None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"tEXt" and body.startswith(b"generatedBy\x00"):
            source = body[len(b"generatedBy\x00"):].decode()
        pos += 12 + length
    if not header or header[2:] != (8, 6, 0, 0, 0):
        return None
    width, height = header[0], header[1]
    try:
        raw = zlib.decompress(idat)
    except zlib.error:
        return None
    stride = width * 4 + 1
    if len(raw) != stride * height or any(raw[r * stride] != 0 for r in range(height)):
        return None
    return width, height, [raw[r * stride + 1:(r + 1) * stride] for r in range(height)], source


def outputs():
    return {"Star.png": render(128, 128, star), "Belt.png": render(256, 96, belt)}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, picture in outputs().items():
        path = TEXTURES / name
        if check:
            found = decode(path.read_bytes()) if path.exists() else None
            if found != (*picture, TOOL):
                stale.append(name)
        else:
            TEXTURES.mkdir(parents=True, exist_ok=True)
            path.write_bytes(encode(picture))
    if stale:
        print("out of date, run " + TOOL + ": " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
