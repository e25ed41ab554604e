#!/usr/bin/env python3
"""attack_circles.py: writes the attack circles laid under the heroine's weapon
(assets/Texture/<name>.png, the names of the equipment registry's table): one
glowing ring per weapon kind, in its kind's colour, with more rings and more
rune marks for each level. White where the circle glows, clear elsewhere, so a
tint or an additive material can colour it further."""
import math
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from enemy_content import png_bytes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "Texture")
N = 128
LEVELS = 4
# Kind prefix and its colour (r, g, b, 0..1).
KINDS = [("", (0.78, 0.72, 1.0)), ("darkscythe_", (0.62, 0.25, 0.95)), ("firescythe_", (1.0, 0.55, 0.18))]


def band(d, centre, width):
    """1 on a ring of radius `centre`, fading out over `width` either side."""
    return max(0.0, 1.0 - abs(d - centre) / width)


def circle(colour, level):
    rings = [0.9] + ([0.72] if level >= 1 else []) + ([0.5] if level >= 3 else [])
    runes = [0, 0, 8, 12][level]
    glow = 0.6 + 0.13 * level
    rows = []
    for y in range(N):
        row = bytearray()
        for x in range(N):
            u = (x + 0.5) / N * 2 - 1
            v = (y + 0.5) / N * 2 - 1
            d = math.hypot(u, v)
            a = max(band(d, r, 0.035) for r in rings)
            a = max(a, 0.35 * band(d, 0.9, 0.12))  # the soft halo round the outer ring
            if runes and 0.76 < d < 0.86:
                angle = (math.atan2(v, u) / (2 * math.pi) * runes) % 1.0
                a = max(a, band(angle, 0.5, 0.18) * band(d, 0.81, 0.05))
            a = min(1.0, a * glow)
            white = a * a  # the brightest lines run to white
            px = [int(255 * min(1.0, c + (1 - c) * white)) for c in colour]
            row += bytes(px + [int(255 * a)])
        rows.append(bytes(row))
    return png_bytes(N, N, rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    for prefix, colour in KINDS:
        for level in range(LEVELS):
            path = os.path.join(OUT, "%sfx_att_circle_Lv%d.png" % (prefix, level))
            with open(path, "wb") as f:
                f.write(circle(colour, level))
            print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
