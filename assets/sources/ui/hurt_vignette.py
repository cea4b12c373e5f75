#!/usr/bin/env python3
"""Writes assets/ui/hurt_vignette.png: the red glow around the screen's edge that flashes
when the player is hurt, clear in the middle and denser toward the edges.

Run from the repository's root: python3 assets/sources/ui/hurt_vignette.py
Needs only Python's standard library.
"""
import struct
import zlib

WIDTH, HEIGHT = 128, 72
OUT = "assets/ui/hurt_vignette.png"


def alpha_at(x, y):
    # Distance to the nearest edge in fractions of the half size, 0 at the edge.
    dx = min(x + 0.5, WIDTH - x - 0.5) / (WIDTH / 2)
    dy = min(y + 0.5, HEIGHT - y - 0.5) / (HEIGHT / 2)
    edge = min(dx, dy)
    glow = max(0.0, 1.0 - edge / 0.35)
    return int(round(255 * glow ** 1.6))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


rows = b""
for y in range(HEIGHT):
    rows += b"\x00" + b"".join(bytes((200, 16, 12, alpha_at(x, y))) for x in range(WIDTH))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
with open(OUT, "wb") as out:
    out.write(png)
