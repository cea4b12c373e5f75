#!/usr/bin/env python3
"""Writes assets/game/coin.wav, the coin's pick-up blip: two short rising tones.

Run from the repository root: python3 assets/sources/game/coin_sound.py
"""
import math
import struct
import wave

RATE = 22050


def tone(frequency, seconds, volume=0.35):
    count = int(RATE * seconds)
    samples = []
    for i in range(count):
        fade = min(1.0, (count - i) / (RATE * 0.03))  # a short fade-out, no click at the end
        samples.append(volume * fade * math.sin(2 * math.pi * frequency * i / RATE))
    return samples


def main():
    samples = tone(988, 0.07) + tone(1319, 0.18)
    with wave.open("assets/game/coin.wav", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


if __name__ == "__main__":
    main()
