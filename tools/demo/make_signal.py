#!/usr/bin/env python3
"""Writes a short drum-and-bass-like stereo test signal (kick, snare, hats and a sub bass line)
as a 24-bit WAV file. Deterministic: the same file every time."""
import math
import random
import struct
import sys
import wave

RATE = 48000
BPM = 174.0
BARS = 2


def kick(t):
    if t < 0 or t > 0.35:
        return 0.0
    # A sine sweeping down from 170 Hz to 50 Hz.
    phase = 2 * math.pi * (50.0 * t + 120.0 / 30.0 * (1 - math.exp(-t * 30.0)))
    return 0.9 * math.sin(phase) * math.exp(-t * 9.0)


def snare(t, noise):
    if t < 0 or t > 0.25:
        return 0.0
    return (0.45 * noise + 0.25 * math.sin(2 * math.pi * 190 * t)) * math.exp(-t * 18.0)


def hat(t, noise):
    if t < 0 or t > 0.05:
        return 0.0
    return 0.18 * noise * math.exp(-t * 90.0)


def bass(t, note_hz):
    return 0.35 * math.tanh(2.5 * math.sin(2 * math.pi * note_hz * t))


def main(path):
    rng = random.Random(1729)
    beat = 60.0 / BPM
    frames = int(RATE * beat * 4 * BARS)
    kicks = [0.0, 2.5]          # in beats, per bar
    snares = [1.0, 3.0]
    notes = [41.2, 41.2, 49.0, 36.7]  # E1, E1, G1, D1 per beat
    out = wave.open(path, "wb")
    out.setnchannels(2)
    out.setsampwidth(3)
    out.setframerate(RATE)
    data = bytearray()
    previous = 0.0
    for n in range(frames):
        t = n / RATE
        bar_pos = (t / beat) % 4.0
        noise = rng.uniform(-1.0, 1.0)
        hp_noise = noise - previous
        previous = noise
        drums = sum(kick((bar_pos - k) * beat) for k in kicks)
        drums += sum(snare((bar_pos - s) * beat, noise) for s in snares)
        drums += hat(((bar_pos * 2) % 1.0) * beat / 2, hp_noise)
        low = bass(t, notes[int(bar_pos) % 4])
        left = 0.45 * (drums + low)
        right = 0.45 * (drums + low * 0.9 + 0.05 * hp_noise)
        for sample in (left, right):
            value = max(-1.0, min(1.0, sample))
            data += struct.pack("<i", int(value * 8388607))[:3]
    out.writeframes(bytes(data))
    out.close()


if __name__ == "__main__":
    main(sys.argv[1])
