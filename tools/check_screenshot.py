#!/usr/bin/env python3
"""Checks that a screenshot shows a picture: decodes the PNG (8-bit RGB or RGBA, as the game writes) with the
standard library and fails when it is one flat colour or has too few colours to be a rendered scene.

    python3 tools/check_screenshot.py FILE [MIN_COLOURS]
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, width, height, channels, idat = 8, 0, 0, 0, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA is read (depth {depth}, colour type {colour})")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if not width or not idat:
        raise ValueError(f"{path}: no image header or no image data")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    min_colours = int(sys.argv[2]) if len(sys.argv) == 3 else 16
    try:
        width, height, channels, rows = read_png(sys.argv[1])
    except (OSError, ValueError, zlib.error) as problem:
        print(f"check_screenshot: {problem}")
        return 1
    colours = set()
    for row in rows:
        for x in range(0, width * channels, channels):
            colours.add(row[x:x + 3])
    if len(colours) < min_colours:
        print(f"check_screenshot: {sys.argv[1]} ({width}x{height}) has {len(colours)} colour(s), "
              f"fewer than {min_colours}: nothing was drawn")
        return 1
    print(f"check_screenshot: {sys.argv[1]} ({width}x{height}) has {len(colours)} colours")
    return 0


if __name__ == "__main__":
    sys.exit(main())
