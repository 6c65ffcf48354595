#!/usr/bin/env python3
"""Synthesises res/click.wav, the button click (resource 139).

The program plays this image straight from memory, so its layout is fixed:
PCM, mono, 22,050 Hz, 16 bits, a 16-byte "fmt " chunk and a 7,040-byte
"data" chunk (3,520 samples), 7,084 bytes in all, no other chunk.

The sound is a short wooden "tock": a bright noise transient for the attack
over two damped resonances for the body, then silence to the end of the
3,520 samples. Run by hand; the output is committed.

    python3 tools/make_click.py [output]
"""

import argparse
import math
import struct
from pathlib import Path

RATE = 22050
SAMPLES = 3520
PEAK = 0.55  # of full scale: audible without being startling


class Lcg:
    """A tiny deterministic noise source, so every run writes the same bytes."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def synthesise():
    noise = Lcg(0x7A2F01)
    out = []
    hp_prev_in = 0.0
    hp_prev_out = 0.0
    for n in range(SAMPLES):
        t = n / RATE
        # A 0.4 ms attack ramp keeps the first sample at zero (no pop).
        attack = min(1.0, t / 0.0004)
        # Noise through a one-pole high-pass: the crisp edge of the click.
        x = noise.next()
        hp = 0.82 * (hp_prev_out + x - hp_prev_in)
        hp_prev_in, hp_prev_out = x, hp
        transient = 0.55 * hp * math.exp(-t / 0.0012)
        # Two damped resonances give it a body, like a small wooden key.
        body = (0.75 * math.sin(2 * math.pi * 1650 * t) * math.exp(-t / 0.0065)
                + 0.35 * math.sin(2 * math.pi * 3300 * t + 0.6) * math.exp(-t / 0.0030)
                + 0.25 * math.sin(2 * math.pi * 520 * t) * math.exp(-t / 0.0110))
        out.append(attack * (transient + body))
    # A raised-cosine tail fade guarantees true silence well before the end.
    fade_from, fade_to = int(0.060 * RATE), int(0.090 * RATE)
    for n in range(fade_from, SAMPLES):
        if n >= fade_to:
            out[n] = 0.0
        else:
            k = (n - fade_from) / (fade_to - fade_from)
            out[n] *= 0.5 * (1 + math.cos(math.pi * k))
    scale = PEAK * 32767 / max(abs(v) for v in out)
    return [max(-32768, min(32767, round(v * scale))) for v in out]


def wave_image(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    default = Path(__file__).resolve().parent.parent / "res" / "click.wav"
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output", nargs="?", type=Path, default=default, help="where to write (default: %(default)s)")
    target = parser.parse_args().output
    image = wave_image(synthesise())
    assert len(image) == 7084, len(image)
    target.write_bytes(image)
    print("wrote %s (%d bytes)" % (target, len(image)))


if __name__ == "__main__":
    main()
