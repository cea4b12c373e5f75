#!/usr/bin/python3
"""Makes the game's sounds into assets/sounds/ as small mono Ogg Vorbis files.

Run from the repository root:  /usr/bin/python3 assets/sources/make_sounds.py
Needs Debian's python3-numpy, espeak-ng, sox and vorbis-tools (authoring tools only; the game
reads the OGG files). Effects are synthesised here from noise and tones; the enemies' spoken
barks are espeak-ng voices shaped with sox (a low, distorted, slowed voice for zombies, a
clipped, echoing one for guards). A fixed seed makes every run give the same samples.
"""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sounds")


def seconds(length):
    return np.arange(int(length * RATE)) / RATE


def envelope(t, attack, decay):
    """A quick rise over `attack` seconds, then an exponential fall with time constant `decay`."""
    rise = np.clip(t / max(attack, 1e-4), 0, 1)
    return rise * np.exp(-np.maximum(t - attack, 0) / decay)


def lowpass(signal, cutoff):
    """One-pole low-pass filter, run twice for a softer slope."""
    alpha = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    out = np.asarray(signal, dtype=float)
    for _ in range(2):
        filtered = np.empty_like(out)
        acc = 0.0
        for i, value in enumerate(out):
            acc += alpha * (value - acc)
            filtered[i] = acc
        out = filtered
    return out


def highpass(signal, cutoff):
    return signal - lowpass(signal, cutoff)


def normalise(signal, peak=0.9):
    top = np.max(np.abs(signal))
    return signal * (peak / top) if top > 0 else signal


def write_wav(path, signal):
    data = (np.clip(signal, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())


def encode(wav_path, name, quality=2):
    target = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--resample", str(RATE), "-o", target, wav_path],
                   check=True)


def save(name, signal, work, quality=2):
    wav_path = os.path.join(work, "effect.wav")
    write_wav(wav_path, normalise(signal))
    encode(wav_path, name, quality)


# ---- Effects ------------------------------------------------------------------------------

def soft_step(rng):
    """A foot on packed earth: a dull thud and a short crunch of grit."""
    t = seconds(0.22)
    thud = np.sin(2 * np.pi * (70 + 30 * rng.random()) * t) * envelope(t, 0.004, 0.03)
    grit = lowpass(rng.standard_normal(t.size), 1200 + 600 * rng.random()) * envelope(t, 0.01, 0.05)
    return 0.8 * thud + 1.4 * grit


def hard_step(rng):
    """A boot heel on stone: a sharp click, a little ring, a faint echo."""
    t = seconds(0.35)
    click = highpass(rng.standard_normal(t.size), 1500) * envelope(t, 0.001, 0.012)
    ring = sum(np.sin(2 * np.pi * f * t) * envelope(t, 0.001, 0.04) * a
               for f, a in ((420 + 60 * rng.random(), 0.4), (1150 + 200 * rng.random(), 0.25)))
    body = np.sin(2 * np.pi * 95 * t) * envelope(t, 0.002, 0.025) * 0.6
    step = click + ring + body
    echo = np.zeros_like(step)
    lag = int(0.07 * RATE)
    echo[lag:] = step[:-lag] * 0.25
    return step + echo


def swing():
    """A blade or club cutting the air: band-limited noise that swells and passes."""
    t = seconds(0.32)
    rng = np.random.default_rng(5)
    air = highpass(lowpass(rng.standard_normal(t.size), 2500), 300)
    shape = np.sin(np.pi * np.clip(t / 0.3, 0, 1)) ** 2
    return air * shape


def hit():
    """A blow landing: a low thump with a falling pitch and a short crack."""
    t = seconds(0.4)
    rng = np.random.default_rng(6)
    pitch = 110 * np.exp(-t * 6) + 45
    thump = np.sin(2 * np.pi * np.cumsum(pitch) / RATE) * envelope(t, 0.002, 0.09)
    crack = lowpass(rng.standard_normal(t.size), 3000) * envelope(t, 0.001, 0.02)
    return thump + 0.7 * crack


def coin():
    """A coin picked up: two bright inharmonic pings, the second a little higher."""
    t = seconds(0.7)
    def ping(base, start):
        shifted = np.maximum(t - start, 0)
        on = (t >= start).astype(float)
        return on * sum(np.sin(2 * np.pi * base * r * shifted) * a for r, a in ((1, 1), (2.76, 0.4), (5.4, 0.15))) \
            * envelope(shifted, 0.001, 0.18)
    return ping(1760, 0) + 0.8 * ping(2350, 0.08)


def door_creak():
    """A heavy door swinging: a rough, wavering creak over a latch's click."""
    t = seconds(1.3)
    rng = np.random.default_rng(7)
    wobble = 170 + 60 * np.sin(2 * np.pi * 0.7 * t) + 25 * np.sin(2 * np.pi * 3.1 * t)
    phase = np.cumsum(wobble) / RATE
    saw = 2 * (phase % 1) - 1
    rough = saw * (0.6 + 0.4 * (rng.random(t.size) > 0.4))
    creak = lowpass(rough, 1800) * np.clip(t / 0.15, 0, 1) * np.clip((1.3 - t) / 0.3, 0, 1)
    latch = highpass(rng.standard_normal(t.size), 2000) * envelope(t, 0.001, 0.01)
    return 0.7 * creak + latch


def door_shut():
    """A door falling shut: a wooden boom and a latch."""
    t = seconds(0.6)
    rng = np.random.default_rng(8)
    boom = np.sin(2 * np.pi * 62 * t) * envelope(t, 0.003, 0.12)
    knock = lowpass(rng.standard_normal(t.size), 900) * envelope(t, 0.002, 0.04)
    latch = np.zeros_like(t)
    at = int(0.09 * RATE)
    latch[at:] = (highpass(rng.standard_normal(t.size), 2500) * envelope(t, 0.001, 0.008))[:-at]
    return boom + knock + 0.6 * latch


def door_locked():
    """A locked door tried: the latch rattles twice against its catch."""
    t = seconds(0.5)
    rng = np.random.default_rng(9)
    rattle = np.zeros_like(t)
    for start in (0.0, 0.06, 0.2, 0.25):
        shifted = np.maximum(t - start, 0)
        rattle += (t >= start) * highpass(rng.standard_normal(t.size), 1200) * envelope(shifted, 0.001, 0.015)
        rattle += (t >= start) * np.sin(2 * np.pi * 640 * shifted) * envelope(shifted, 0.001, 0.03) * 0.5
    return rattle


def ray_shot():
    """The ray gun: a falling, wobbling zap over a hiss."""
    t = seconds(0.45)
    rng = np.random.default_rng(10)
    pitch = 1900 * np.exp(-t * 7) + 260
    tone = np.sin(2 * np.pi * np.cumsum(pitch + 120 * np.sin(2 * np.pi * 38 * t)) / RATE)
    hiss = highpass(rng.standard_normal(t.size), 3000) * 0.25
    return (tone + hiss) * envelope(t, 0.003, 0.14)


def ray_empty():
    """The ray gun without charge: a short dry click and a dying whine."""
    t = seconds(0.3)
    rng = np.random.default_rng(11)
    click = highpass(rng.standard_normal(t.size), 2500) * envelope(t, 0.001, 0.006)
    whine = np.sin(2 * np.pi * (900 - 1500 * t) * t) * envelope(t, 0.01, 0.06) * 0.3
    return click + whine


def glass_break():
    """A lamp shot out: a burst of noise and a shower of small glassy pings."""
    t = seconds(0.9)
    rng = np.random.default_rng(12)
    burst = highpass(rng.standard_normal(t.size), 1500) * envelope(t, 0.001, 0.05)
    shards = np.zeros_like(t)
    for _ in range(28):
        start = rng.uniform(0.0, 0.6)
        shifted = np.maximum(t - start, 0)
        shards += (t >= start) * np.sin(2 * np.pi * rng.uniform(2500, 6500) * shifted) \
            * envelope(shifted, 0.0005, rng.uniform(0.01, 0.05)) * rng.uniform(0.2, 0.6)
    return burst + shards


def ambient(rng, length, drone_hz, drips, wind):
    """A loop of a cellar's air: a low drone, a slow wind and water dripping in the distance.
    Made longer than `length` and its tail faded into its head, so the loop has no seam."""
    fade = 2.0
    t = seconds(length + fade)
    drone = lowpass(rng.standard_normal(t.size), 90) * 6
    drone += 0.15 * np.sin(2 * np.pi * drone_hz * t) * (0.7 + 0.3 * np.sin(2 * np.pi * t / length))
    gust = lowpass(lowpass(rng.standard_normal(t.size), 0.4), 0.4)
    gust = (gust - gust.min()) / max(np.ptp(gust), 1e-9)
    air = highpass(lowpass(rng.standard_normal(t.size), 900), 200) * (0.05 + wind * gust)
    drip = np.zeros_like(t)
    for _ in range(drips):
        start = rng.uniform(0, length)
        shifted = np.maximum(t - start, 0)
        pitch = rng.uniform(900, 1800) * (1 + 0.6 * np.exp(-shifted * 40))
        drip += (t >= start) * np.sin(2 * np.pi * np.cumsum(pitch) / RATE * (t >= start)) \
            * envelope(shifted, 0.001, 0.03) * rng.uniform(0.15, 0.35)
    echo = np.zeros_like(drip)
    for lag, gain in ((0.11, 0.5), (0.23, 0.3), (0.41, 0.18)):
        n = int(lag * RATE)
        echo[n:] += drip[:-n] * gain
    mix = drone + air + drip + echo
    head = int(length * RATE)
    tail = mix[head:]
    ramp = np.linspace(0, 1, tail.size)
    looped = mix[:head].copy()
    looped[:tail.size] = looped[:tail.size] * ramp + tail * (1 - ramp)
    return looped * 0.5


# ---- Spoken barks -------------------------------------------------------------------------

VOICES = {
    # espeak-ng voice, pitch, speed; then sox effects.
    "zombie": (["-v", "en-us", "-p", "12", "-s", "105"],
               ["gain", "-8", "pitch", "-420", "overdrive", "14", "lowpass", "2600", "reverb", "35", "tremolo", "9", "30"]),
    "guard": (["-v", "en-gb", "-p", "38", "-s", "165"],
              ["gain", "-8", "pitch", "-150", "overdrive", "4", "highpass", "180", "reverb", "45", "50", "60"]),
}

BARKS = {
    "hey_1": "Hey!",
    "hey_2": "Hey, you!",
    "where_are_you": "Where are you?",
    "take_this": "Take this!",
    "pain_1": "Argh!",
    "pain_2": "Ugh!",
    "damn_you": "Damn you!",
}


def bark(kind, name, text, work):
    speak, shape = VOICES[kind]
    raw = os.path.join(work, "raw.wav")
    shaped = os.path.join(work, "shaped.wav")
    subprocess.run(["espeak-ng"] + speak + ["-w", raw, text], check=True)
    subprocess.run(["sox", raw, "-r", str(RATE), "-c", "1", shaped] + shape
                   + ["norm", "-1", "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%",
                      "reverse", "pad", "0", "0.15"], check=True)
    encode(shaped, "barks/%s/%s.ogg" % (kind, name), quality=1)


def main():
    with tempfile.TemporaryDirectory() as work:
        rng = np.random.default_rng(2024)
        for i in range(4):
            save("footsteps/soft_%d.ogg" % (i + 1), soft_step(rng), work, quality=1)
            save("footsteps/hard_%d.ogg" % (i + 1), hard_step(rng), work, quality=1)
        save("combat/swing.ogg", swing(), work)
        save("combat/hit.ogg", hit(), work)
        save("combat/ray_shot.ogg", ray_shot(), work)
        save("combat/ray_empty.ogg", ray_empty(), work)
        save("combat/glass_break.ogg", glass_break(), work)
        save("pickups/coin.ogg", coin(), work)
        save("doors/open.ogg", door_creak(), work)
        save("doors/shut.ogg", door_shut(), work)
        save("doors/locked.ogg", door_locked(), work)
        for i, (drone, drips, wind) in enumerate(((41, 14, 0.3), (55, 6, 0.7), (33, 24, 0.15))):
            save("ambient/cellar_%d.ogg" % (i + 1),
                 ambient(np.random.default_rng(300 + i), 24.0, drone, drips, wind), work, quality=0)
        for kind in VOICES:
            for name, text in BARKS.items():
                bark(kind, name, text, work)


if __name__ == "__main__":
    main()
