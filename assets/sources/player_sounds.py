#!/usr/bin/env python3
"""Makes the player's sounds: assets/player/audio/swing.wav (the whoosh of a blow) and
assets/player/audio/shot.wav (the ray gun's zap). Run from the repository root:
    python3 assets/sources/player_sounds.py
Only the standard library is used; the output is the same on every run."""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "player" / "audio"


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / name), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000))
                                  for s in samples))


def swing():
    """Noise through a low-pass filter whose opening rises and falls: air cut by a blade."""
    rng = random.Random(7)
    count = int(RATE * 0.32)
    out, low = [], 0.0
    for i in range(count):
        t = i / count
        envelope = math.sin(math.pi * t) ** 2
        opening = 0.04 + 0.35 * envelope
        low += opening * (rng.uniform(-1.0, 1.0) - low)
        out.append(low * envelope * 2.2)
    return out


def shot():
    """A falling square-ish tone with a short tail: a ray gun's zap."""
    count = int(RATE * 0.25)
    out, phase = [], 0.0
    for i in range(count):
        t = i / count
        frequency = 1400.0 * (1.0 - t) ** 2 + 180.0
        phase += 2.0 * math.pi * frequency / RATE
        tone = math.tanh(3.0 * math.sin(phase))
        out.append(0.45 * tone * (1.0 - t) ** 1.5)
    return out


write("swing.wav", swing())
write("shot.wav", shot())
