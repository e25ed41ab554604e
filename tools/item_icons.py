#!/usr/bin/env python3
"""item_icons.py: writes every item's icon (assets/Sprite/<icon2d>.png, named by
the item data sheet's icon column) as a 64 x 64 picture: a shape for the item's
kind, coloured for its family, with one pip per level or grade. Run it again
after adding items to the sheet."""
import colorsys
import os
import re
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHEET = os.path.join(ROOT, "assets", "text", "HeroineItemDataSheet - ItemData.txt")
N = 64


def png(rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rgba)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# Shapes: a test of a point (x, y) in -1..1, y up.
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def poly(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


SHAPES = {
    "flask": union(circle(0, -0.25, 0.55), box(-0.18, 0.2, 0.18, 0.7), box(-0.28, 0.62, 0.28, 0.8)),
    "lantern": union(box(-0.42, -0.6, 0.42, 0.45), box(-0.25, 0.45, 0.25, 0.6), minus(circle(0, 0.72, 0.22), circle(0, 0.72, 0.12))),
    "coin": minus(circle(0, 0, 0.75), box(-0.12, -0.4, 0.12, 0.4)),
    "bag": union(circle(0, -0.2, 0.62), poly([(-0.25, 0.3), (0.25, 0.3), (0.4, 0.75), (-0.4, 0.75)])),
    "scroll": union(box(-0.5, -0.55, 0.5, 0.55), circle(-0.5, 0, 0.2), circle(0.5, 0, 0.2)),
    "gem": poly([(0, 0.85), (0.6, 0.3), (0.45, -0.5), (0, -0.85), (-0.45, -0.5), (-0.6, 0.3)]),
    "key": union(minus(circle(-0.45, 0.35, 0.35), circle(-0.45, 0.35, 0.15)), poly([(-0.25, 0.15), (-0.1, 0.3), (0.7, -0.5), (0.55, -0.65)]),
                 box(0.3, -0.65, 0.42, -0.35)),
    "rune": minus(poly([(0, 0.85), (0.65, 0.2), (0.4, -0.8), (-0.4, -0.8), (-0.65, 0.2)]),
                  union(box(-0.06, -0.5, 0.06, 0.5), poly([(-0.06, 0.2), (0.06, 0.32), (0.35, 0.05), (0.25, -0.05)]))),
    "sword": union(poly([(-0.08, -0.35), (0.08, -0.35), (0.1, 0.6), (0, 0.88), (-0.1, 0.6)]), box(-0.38, -0.45, 0.38, -0.33),
                   box(-0.07, -0.8, 0.07, -0.45), circle(0, -0.85, 0.1)),
    "armour": poly([(-0.7, 0.55), (-0.3, 0.7), (0, 0.55), (0.3, 0.7), (0.7, 0.55), (0.55, 0.1), (0.45, -0.75), (-0.45, -0.75), (-0.55, 0.1)]),
    "shard": poly([(-0.1, 0.85), (0.45, 0.2), (0.15, -0.85), (-0.4, -0.1)]),
    "ribbon": union(poly([(0, 0), (-0.75, 0.45), (-0.75, -0.45)]), poly([(0, 0), (0.75, 0.45), (0.75, -0.45)]), circle(0, 0, 0.18),
                    poly([(-0.1, -0.1), (-0.35, -0.85), (-0.15, -0.85), (0, -0.2)]), poly([(0.1, -0.1), (0.35, -0.85), (0.15, -0.85), (0, -0.2)])),
    "wings": union(poly([(-0.05, 0.1), (-0.85, 0.7), (-0.7, 0.0), (-0.8, -0.5)]), poly([(0.05, 0.1), (0.85, 0.7), (0.7, 0.0), (0.8, -0.5)])),
    "sash": union(box(-0.8, -0.15, 0.8, 0.15), minus(circle(0, 0, 0.35), circle(0, 0, 0.18)), poly([(0.05, -0.2), (0.25, -0.85), (0.4, -0.75)])),
    "monocle": union(minus(circle(-0.1, 0.1, 0.55), circle(-0.1, 0.1, 0.4)), poly([(0.3, -0.3), (0.4, -0.25), (0.7, -0.85), (0.6, -0.9)])),
}

KIND = {"2/0": "flask", "2/1": "flask", "2/2": "flask", "2/3": "flask", "2/4": "scroll", "3/0": "lantern",
        "9/0": "coin", "9/1": "bag", "7/0": "gem", "7/1": "gem", "0/0": "key", "6/0": "rune", "6/1": "rune",
        "5/0": "sword", "5/1": "armour", "4/0": "shard", "8/0": "ribbon", "8/1": "wings", "8/2": "sash",
        "8/3": "monocle"}
# Hues of the families (0..1); the rest take one from the item's name.
HUE = {"2/0": 0.0, "2/1": 0.33, "2/2": 0.08, "2/3": 0.78, "2/4": 0.12, "3/0": 0.13, "9/0": 0.14, "9/1": 0.6,
       "7/0": 0.55, "7/1": 0.5, "0/0": 0.12, "6/0": 0.47, "6/1": 0.47, "4/0": 0.75}

ROMAN = {"Ⅰ": 1, "Ⅱ": 2, "Ⅲ": 3, "Ⅳ": 4, "Ⅴ": 5}


def level(name):
    m = re.search(r"Lv(\d)", name) or re.search(r"(\d+)SC", name)
    if m:
        return min(int(m.group(1)), 5)
    for k, v in ROMAN.items():
        if "G" + k in name:
            return v
    return 0


def name_hue(name):
    return (zlib.crc32(name.encode("utf-8")) % 360) / 360.0


def icon(kind_key, name):
    shape = SHAPES[KIND.get(kind_key, "gem")]
    hue = HUE.get(kind_key, name_hue(name))
    light = [int(255 * c) for c in colorsys.hls_to_rgb(hue, 0.68, 0.75)]
    dark = [int(255 * c) for c in colorsys.hls_to_rgb(hue, 0.35, 0.7)]
    pips = level(name)
    rows = []
    for py in range(N):
        row = []
        for px in range(N):
            x, y = (px + 0.5) / N * 2 - 1, 1 - (py + 0.5) / N * 2
            if shape(x, y):
                # lit from the upper left
                t = max(0.0, min(1.0, (x - y + 1.4) / 2.8))
                c = [int(a + (b - a) * t) for a, b in zip(light, dark)]
                # an outline where a neighbour falls outside
                step = 2.0 / N
                if not (shape(x + step, y) and shape(x - step, y) and shape(x, y + step) and shape(x, y - step)):
                    c = [24, 20, 32]
                row.append((c[0], c[1], c[2], 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    for i in range(pips):  # level pips along the bottom right
        cx = N - 8 - i * 9
        for py in range(N - 9, N - 3):
            for px in range(cx - 3, cx + 3):
                rows[py][px] = (250, 226, 120, 255)
    return png(rows)


def main():
    written = 0
    with open(SHEET, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for line in lines[1:]:
        f = line.split(",")
        if len(f) < 14 or f[0] == "EOF" or not f[13]:
            continue
        path = os.path.join(ROOT, "assets", "Sprite", f[13] + ".png")
        with open(path, "wb") as out:
            out.write(icon("%s/%s" % (f[5], f[6]), f[11]))
        written += 1
    print("%d icons" % written)


if __name__ == "__main__":
    main()
