#!/usr/bin/env python3
"""Draws the 256-pixel image of trakmer.ico and puts it into the icon beside
this script, keeping its drawn images of 16, 32 and 48 pixels as they are.

The picture is theirs at a larger size: a track running to the horizon under
a night sky, a main signal showing green beside it. Run it again after a
change here; it needs nothing but Python 3:

    python3 app/windows/make_icon.py
"""
import math
import os
import struct
import zlib

SIZE = 256
SAMPLES = 4  # per pixel in each direction, to smooth the edges

SKY = (27, 58, 94)
GROUND = (62, 107, 42)
SLEEPER = (141, 90, 43)
RAIL = (216, 216, 216)
SIGNAL = (16, 16, 16)
POST = (32, 32, 32)
LIGHT = (64, 255, 96)
LIGHT_CORE = (190, 255, 200)

HORIZON = 117.0
VANISHING = (129.0, 108.0)  # where the rails would meet
RAIL_FEET = (21.0, 237.0)  # the rails' middles at the bottom edge
CORNER = 21.0  # radius of the rounded corners
BOX = (176.0, 27.0, 224.0, 75.0)  # the signal's head: left, top, right, bottom
POST_X = (197.0, 203.0)
POST_BOTTOM = 155.0
LIGHT_AT = (200.0, 51.0)
LIGHT_RADIUS = 17.0


def rail_middle(foot, y):
    """The x of a rail's middle at height y, on its line to the vanishing point."""
    t = (y - VANISHING[1]) / (SIZE - VANISHING[1])
    return VANISHING[0] + (foot - VANISHING[0]) * t


def rail_width(y):
    return 1.5 + 9.5 * (y - VANISHING[1]) / (SIZE - VANISHING[1])


def sleepers():
    """The sleepers as (top, bottom) rows, evenly spaced along the track."""
    rows = []
    for k in range(40):
        y = VANISHING[1] + 148.0 / (1.0 + 0.55 * k)
        if y < HORIZON + 3:
            break
        thickness = 0.085 * (y - VANISHING[1])
        rows.append((y - thickness / 2, y + thickness / 2))
    return rows


SLEEPERS = sleepers()


def inside_corners(x, y):
    """True inside the square with rounded corners."""
    cx = min(max(x, CORNER), SIZE - CORNER)
    cy = min(max(y, CORNER), SIZE - CORNER)
    return (x - cx) ** 2 + (y - cy) ** 2 <= CORNER ** 2


def colour_at(x, y):
    """The colour of the picture at the point (x, y), None outside it."""
    if not inside_corners(x, y):
        return None
    if (x - LIGHT_AT[0]) ** 2 + (y - LIGHT_AT[1]) ** 2 <= (LIGHT_RADIUS * 0.45) ** 2:
        return LIGHT_CORE
    if (x - LIGHT_AT[0]) ** 2 + (y - LIGHT_AT[1]) ** 2 <= LIGHT_RADIUS ** 2:
        return LIGHT
    if BOX[0] <= x <= BOX[2] and BOX[1] <= y <= BOX[3]:
        return SIGNAL
    if POST_X[0] <= x <= POST_X[1] and BOX[3] <= y <= POST_BOTTOM:
        return POST
    if y >= HORIZON - 6:
        half = rail_width(y) / 2
        lefts = rail_middle(RAIL_FEET[0], y)
        rights = rail_middle(RAIL_FEET[1], y)
        if abs(x - lefts) <= half or abs(x - rights) <= half:
            return RAIL
        for top, bottom in SLEEPERS:
            if top <= y <= bottom and lefts - half * 1.6 <= x <= rights + half * 1.6:
                return SLEEPER
    return SKY if y < HORIZON else GROUND


def pixels():
    """The rows of the picture as RGBA bytes, each pixel averaged over its samples."""
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if colour is None:
                        continue
                    covered += 1
                    for i in range(3):
                        total[i] += colour[i]
            if covered == 0:
                row += bytes(4)
            else:
                row += bytes(round(t / covered) for t in total)
                row.append(round(255 * covered / SAMPLES ** 2))
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def images_of(icon):
    """The images of an .ico file as (width, height, colours, planes, bits, data)."""
    _, _, count = struct.unpack("<HHH", icon[:6])
    images = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack(
            "<BBBBHHII", icon[6 + 16 * i:22 + 16 * i])
        images.append((w or 256, h or 256, colours, planes, bits, icon[offset:offset + size]))
    return images


def icon_of(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for w, h, colours, planes, bits, image in images:
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, colours, 0, planes, bits,
                               len(image), offset + len(data))
        data += image
    return header + entries + data


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "trakmer.ico")
    with open(path, "rb") as f:
        drawn = [image for image in images_of(f.read()) if image[0] != SIZE]
    with open(path, "wb") as f:
        f.write(icon_of(drawn + [(SIZE, SIZE, 0, 1, 32, png(pixels()))]))


if __name__ == "__main__":
    main()
