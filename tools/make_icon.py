#!/usr/bin/env python3
"""Writes the game's icon into content/icons/:

    brawler.png   64x64, for the desktop entry (installed under share/icons/hicolor/64x64/apps/)
    brawler.bmp   the same picture as a 24-bit BMP, which SDL reads without a picture library: the window's icon

A red fist-like disc with a yellow flash across it on a dark rounded square, opaque. Edit this file, not the
pictures, and commit both.

    python3 tools/make_icon.py          write the files
    python3 tools/make_icon.py --check  exit 1 when a committed picture differs from what would be written
                                        (the PNG's pixels are compared, so another zlib does not count)
"""

import math
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
ICONS = ROOT / "content" / "icons"
TOOL = "tools/make_icon.py"
SIZE = 64
SAMPLES = 4  # per axis, for soft edges

BACKGROUND = (24, 26, 34)
RIM = (60, 64, 80)
DISC = (204, 40, 36)
FLASH = (255, 214, 64)


def shade(x, y):
    """The colour at (x, y) in the unit square, or None outside the rounded square (the corners take the rim)."""
    cx, cy = x - 0.5, y - 0.5
    corner = 0.16
    qx, qy = max(abs(cx) - (0.5 - corner), 0.0), max(abs(cy) - (0.5 - corner), 0.0)
    if math.hypot(qx, qy) > corner:
        return RIM
    # A jagged flash from the top right to the bottom left, drawn over the disc.
    t = cx + cy
    zig = 0.07 * math.copysign(1.0, math.sin((cx - cy) * 14.0))
    if abs(t - zig) < 0.05 and abs(cx - cy) < 0.62:
        return FLASH
    if math.hypot(cx, cy) < 0.34:
        return DISC
    return BACKGROUND


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            total = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = shade((px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE)
                    for i in range(3):
                        total[i] += colour[i]
            row += bytes(round(c / SAMPLES ** 2) for c in total)
        rows.append(bytes(row))
    return rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(rows):
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)) +
            chunk(b"tEXt", b"generatedBy\x00" + TOOL.encode()) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def png_rows(data):
    """The RGB rows of a PNG this tool wrote; None for anything else."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, header, idat = 8, None, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if header != (SIZE, SIZE, 8, 2, 0, 0, 0):
        return None
    try:
        raw = zlib.decompress(idat)
    except zlib.error:
        return None
    stride = SIZE * 3 + 1
    if len(raw) != stride * SIZE or any(raw[r * stride] != 0 for r in range(SIZE)):
        return None
    return [raw[r * stride + 1:(r + 1) * stride] for r in range(SIZE)]


def bmp(rows):
    """24-bit BMP, bottom row first, blue-green-red; 64 pixels make 192 bytes a row, already a multiple of 4."""
    pixels = b"".join(b"".join(bytes((row[i + 2], row[i + 1], row[i])) for i in range(0, len(row), 3))
                      for row in reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def main():
    check = "--check" in sys.argv[1:]
    rows = render()
    stale = []
    png_path, bmp_path = ICONS / "brawler.png", ICONS / "brawler.bmp"
    if check:
        if not png_path.exists() or png_rows(png_path.read_bytes()) != rows:
            stale.append("brawler.png")
        if not bmp_path.exists() or bmp_path.read_bytes() != bmp(rows):
            stale.append("brawler.bmp")
    else:
        ICONS.mkdir(parents=True, exist_ok=True)
        png_path.write_bytes(png(rows))
        bmp_path.write_bytes(bmp(rows))
    if stale:
        print("out of date, run " + TOOL + ": " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
