#!/usr/bin/python3
"""Draws the dungeon's surface textures into assets/textures/ as tiling PNG files.

Run from the repository root:  /usr/bin/python3 assets/sources/make_textures.py
Needs Debian's python3-numpy and python3-pil (authoring tools only; the game reads the PNGs).
The same seed gives the same pictures, so running it again changes nothing unless this file
changed. Every picture tiles seamlessly: noise is filtered in frequency space (periodic by
construction) and every cell pattern wraps around the edges.
"""

import os

import numpy as np
from PIL import Image

SIZE = 256
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "textures")


def noise(rng, size=SIZE, falloff=1.6, low=1.0):
    """Periodic fractal noise in [0, 1]: white noise shaped by 1/f^falloff."""
    white = rng.standard_normal((size, size))
    fy = np.fft.fftfreq(size)[:, None]
    fx = np.fft.fftfreq(size)[None, :]
    f = np.sqrt(fx * fx + fy * fy) * size
    shape = 1.0 / np.maximum(f, low) ** falloff
    shape[0, 0] = 0.0
    field = np.real(np.fft.ifft2(np.fft.fft2(white) * shape))
    field -= field.min()
    return field / max(field.max(), 1e-9)


def smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def colourise(value, dark, light):
    dark = np.array(dark, dtype=float)
    light = np.array(light, dtype=float)
    return dark[None, None, :] * (1 - value[..., None]) + light[None, None, :] * value[..., None]


def save(name, rgb):
    rgb = np.clip(rgb, 0, 255).astype(np.uint8)
    # A slight quantisation keeps the files small; the grain underneath stays visible.
    rgb = (rgb // 2) * 2
    Image.fromarray(rgb, "RGB").save(os.path.join(OUT, name), optimize=True)


def coursed_stones(rng, courses, per_course):
    """Coursed rubble: `courses` rows of uneven height, each cut into about `per_course`
    stones of uneven width at its own offset. Per pixel the stone's tone and the distance to
    its edge (in pixels); the rows and cuts wrap around, so the picture tiles."""
    y, x = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    heights = rng.uniform(0.7, 1.3, courses)
    bounds = np.concatenate([[0], np.cumsum(heights / heights.sum() * SIZE)])
    tone = np.zeros((SIZE, SIZE))
    edge = np.zeros((SIZE, SIZE))
    for row in range(courses):
        inside = (y >= bounds[row]) & (y < bounds[row + 1])
        widths = rng.uniform(0.6, 1.4, per_course)
        cuts = np.concatenate([[0], np.cumsum(widths / widths.sum() * SIZE)])
        shifted = (x + rng.uniform(0, SIZE)) % SIZE
        stone = np.clip(np.searchsorted(cuts, shifted, side="right") - 1, 0, per_course - 1)
        left = shifted - cuts[stone]
        right = cuts[stone + 1] - shifted
        vertical = np.minimum(y - bounds[row], bounds[row + 1] - y)
        tones = rng.uniform(0.0, 1.0, per_course)
        tone = np.where(inside, tones[stone], tone)
        edge = np.where(inside, np.minimum(np.minimum(left, right), vertical), edge)
    return tone, edge


def stone_wall(rng):
    tone, edge = coursed_stones(rng, 5, 3)
    grain = noise(rng, falloff=1.2)
    chips = noise(rng, falloff=0.8)
    wobble = (noise(rng, falloff=2.0) - 0.5) * 9.0
    edge = edge + wobble + (chips - 0.5) * 4.0
    mortar = smoothstep(0.8, 3.0, edge)
    bevel = 0.65 + 0.35 * smoothstep(1.0, 16.0, edge)
    face = 0.3 + 0.45 * tone + 0.3 * grain
    value = (face * bevel) * mortar + 0.15 * (1 - mortar)
    rgb = colourise(np.clip(value, 0, 1), (34, 32, 30), (160, 152, 140))
    damp = smoothstep(0.6, 0.85, noise(rng, falloff=2.4))
    rgb = rgb * (1 - 0.3 * damp[..., None]) + np.array([38, 52, 34]) * 0.3 * damp[..., None]
    save("stone_wall.png", rgb)


def periodic_voronoi(points, size=SIZE):
    """Nearest and second-nearest distances to `points` on a torus, and the nearest's index."""
    y, x = np.mgrid[0:size, 0:size].astype(float)
    best = np.full((size, size), 1e9)
    second = np.full((size, size), 1e9)
    index = np.zeros((size, size), dtype=int)
    for i, (px, py) in enumerate(points):
        dx = np.abs(x - px)
        dy = np.abs(y - py)
        dx = np.minimum(dx, size - dx)
        dy = np.minimum(dy, size - dy)
        d = np.sqrt(dx * dx + dy * dy)
        closer = d < best
        second = np.where(closer, best, np.minimum(second, d))
        index = np.where(closer, i, index)
        best = np.where(closer, d, best)
    return best, second, index


def flagstone_floor(rng):
    # Jittered grid of seeds: slabs of even size, about half a metre across at 2 m a repeat.
    cells = 4
    points = [((i + rng.uniform(0.2, 0.8)) * SIZE / cells, (j + rng.uniform(0.2, 0.8)) * SIZE / cells)
              for i in range(cells) for j in range(cells)]
    best, second, index = periodic_voronoi(points)
    gap = (second - best) + (noise(rng, falloff=2.0) - 0.5) * 6
    seam = smoothstep(1.0, 4.0, gap)
    tones = rng.uniform(0, 1, len(points))[index]
    grain = noise(rng, falloff=1.1)
    wear = noise(rng, falloff=2.3)
    value = (0.42 + 0.22 * tones + 0.25 * grain + 0.15 * wear) * (0.8 + 0.2 * smoothstep(2, 14, gap))
    value = value * seam + 0.12 * (1 - seam)
    rgb = colourise(np.clip(value, 0, 1), (30, 29, 30), (150, 146, 140))
    save("flagstone_floor.png", rgb)


def dirt_floor(rng):
    base = noise(rng, falloff=1.5)
    fine = noise(rng, falloff=0.6)
    value = 0.35 + 0.4 * base + 0.25 * fine
    rgb = colourise(np.clip(value, 0, 1), (44, 32, 22), (132, 104, 74))
    # Scattered pebbles: small round light spots with a dark rim below them.
    y, x = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    for _ in range(70):
        px, py = rng.uniform(0, SIZE, 2)
        r = rng.uniform(1.5, 4.0)
        dx = np.minimum(np.abs(x - px), SIZE - np.abs(x - px))
        dy = np.minimum(np.abs(y - py), SIZE - np.abs(y - py))
        d = np.sqrt(dx * dx + dy * dy)
        stone = 1 - smoothstep(r * 0.7, r, d)
        shade = rng.uniform(0.6, 1.1)
        rgb = rgb * (1 - stone[..., None]) + np.array([120, 112, 100]) * shade * stone[..., None]
    straw = smoothstep(0.72, 0.9, noise(rng, falloff=0.4))
    rgb = rgb * (1 - 0.25 * straw[..., None]) + np.array([150, 130, 70]) * 0.25 * straw[..., None]
    save("dirt_floor.png", rgb)


def ceiling_stone(rng):
    tone, edge = coursed_stones(rng, 3, 3)
    grain = noise(rng, falloff=1.3)
    soot = noise(rng, falloff=2.2)
    mortar = smoothstep(1.5, 5.0, edge + (noise(rng, falloff=2.0) - 0.5) * 6)
    value = (0.35 + 0.2 * tone + 0.35 * grain) * (0.8 + 0.2 * smoothstep(3, 16, edge))
    value = value * mortar + 0.12 * (1 - mortar)
    value *= 1 - 0.45 * smoothstep(0.45, 0.8, soot)
    rgb = colourise(np.clip(value, 0, 1), (22, 20, 20), (130, 122, 112))
    save("ceiling_stone.png", rgb)


def wood_planks(rng):
    planks = 4
    y, x = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    width = SIZE / planks
    plank = np.floor(x / width).astype(int)
    local = x - plank * width
    edge = np.minimum(local, width - local)
    # Grain runs along the planks (v): stretched noise, different per plank.
    stretched = noise(rng, falloff=1.4)
    streak = np.sin((x * 0.9 + stretched * 40 + plank * 17) * 0.55) * 0.5 + 0.5
    rings = noise(rng, falloff=1.8)
    tone = rng.uniform(0.75, 1.15, planks)[plank]
    value = (0.45 + 0.2 * streak + 0.3 * rings) * tone
    value *= 0.55 + 0.45 * smoothstep(0.5, 3.0, edge)
    # Butt joints at a different height on every plank.
    joints = rng.uniform(0, SIZE, planks)[plank]
    joint = np.minimum(np.abs(y - joints), SIZE - np.abs(y - joints))
    value *= 0.55 + 0.45 * smoothstep(0.5, 2.0, joint)
    rgb = colourise(np.clip(value, 0, 1), (46, 27, 14), (170, 118, 72))
    save("wood_planks.png", rgb)


def metal_plate(rng):
    y, x = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    cell = SIZE / 2
    lx = x % cell
    ly = y % cell
    edge = np.minimum(np.minimum(lx, cell - lx), np.minimum(ly, cell - ly))
    brushed = noise(rng, falloff=0.9)
    rust = noise(rng, falloff=1.9)
    value = 0.5 + 0.15 * brushed + 0.1 * np.sin(y * 0.7) * 0.3
    value *= 0.55 + 0.45 * smoothstep(1.0, 4.0, edge)
    value += 0.12 * (1 - smoothstep(4.0, 7.0, edge)) * smoothstep(1.0, 4.0, edge)
    rgb = colourise(np.clip(value, 0, 1), (40, 42, 46), (170, 174, 178))
    # Rivets near every plate's corners and edge middles.
    for cx in (12, cell / 2, cell - 12):
        for cy in (12, cell / 2, cell - 12):
            if cx == cell / 2 and cy == cell / 2:
                continue
            dx = lx - cx
            dy = ly - cy
            d = np.sqrt(dx * dx + dy * dy)
            head = 1 - smoothstep(3.0, 4.5, d)
            light = np.clip(0.8 - (dx + dy) * 0.08, 0.4, 1.2)
            rivet = light[..., None] * np.array([150, 152, 156])
            rgb = rgb * (1 - head[..., None]) + rivet * head[..., None]
    rusty = smoothstep(0.6, 0.85, rust)
    rgb = rgb * (1 - 0.6 * rusty[..., None]) + np.array([110, 58, 30]) * 0.6 * rusty[..., None]
    save("metal_plate.png", rgb)


def main():
    os.makedirs(OUT, exist_ok=True)
    for index, draw in enumerate([stone_wall, flagstone_floor, dirt_floor, ceiling_stone,
                                  wood_planks, metal_plate]):
        draw(np.random.default_rng(1000 + index))


if __name__ == "__main__":
    main()
