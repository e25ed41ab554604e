#!/usr/bin/env python3
"""world_thumbnails.py: writes the world selection's pictures
(assets/thumbnail/WorldThumbnail<NNN>.png): a sky, a moon and the world's tower
against it, one colour scheme a world. Run it again after changing a scheme."""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
W, H = 320, 180

# sky top, sky bottom, moon, tower, ground
WORLDS = [
    ((24, 20, 56), (120, 84, 140), (246, 232, 196), (18, 14, 30), (40, 32, 58)),
    ((60, 8, 16), (168, 60, 40), (255, 170, 120), (20, 6, 10), (52, 16, 20)),
]


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def tower(x, y):
    """The tower's silhouette: a tapering spire on a wide keep, with battlements."""
    cx = W * 0.62
    if y > H * 0.78:
        return True  # the ground
    if abs(x - cx) < 34 and y > H * 0.52:
        return not (y < H * 0.55 and int(x - cx + 34) % 12 < 5)
    half = 16 * (y - H * 0.12) / (H * 0.4)
    return H * 0.12 < y <= H * 0.52 and abs(x - cx) < max(half, 2)


def picture(scheme):
    top, bottom, moon, spire, ground = scheme
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            c = mix(top, bottom, y / (H - 1))
            if (x - W * 0.27) ** 2 + (y - H * 0.3) ** 2 < 22 ** 2:
                c = moon
            if tower(x, y):
                c = ground if y > H * 0.78 else spire
            row += c
        rows.append(row)
    return png(rows)


def main():
    os.makedirs(os.path.join(ROOT, "assets", "thumbnail"), exist_ok=True)
    for i, scheme in enumerate(WORLDS):
        with open(os.path.join(ROOT, "assets", "thumbnail", "WorldThumbnail%03d.png" % i), "wb") as f:
            f.write(picture(scheme))


if __name__ == "__main__":
    main()
