#!/usr/bin/env python3
"""Makes the program's built-in sound cues: short 16-bit mono wave files.

    tools/make_sounds.py [OUTPUT_FOLDER]      (default: resources/sounds)

Every cue is synthesised from sine partials under a smooth envelope, so the files are the
same on every run. Cue n is embedded as the program resource CUSTOM n + 100.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.45  # of full scale: cues sit well below clipping and below other sounds


def envelope(t, length, attack, decay):
    """Rises over `attack` seconds, then falls exponentially with time constant `decay`,
    fading to exactly zero over the last 5 ms so the file ends without a click."""
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall = math.exp(-max(0.0, t - attack) / decay)
    tail = min(1.0, (length - t) / 0.005)
    return rise * fall * max(0.0, tail)


def tone(frequency, length, attack=0.002, decay=0.05, partials=((1.0, 1.0),)):
    """A note: partials are (frequency ratio, weight)."""
    total = sum(w for _, w in partials)
    samples = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = sum(w * math.sin(2 * math.pi * frequency * r * t) for r, w in partials) / total
        samples.append(v * envelope(t, length, attack, decay))
    return samples


def sweep(start, stop, length, attack=0.005, decay=0.08):
    """A sine whose pitch glides exponentially from `start` to `stop`."""
    samples = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        frequency = start * (stop / start) ** (t / length)
        phase += 2 * math.pi * frequency / RATE
        samples.append(math.sin(phase) * envelope(t, length, attack, decay))
    return samples


def sequence(*parts, gap=0.0):
    out = []
    for part in parts:
        out.extend(part)
        out.extend([0.0] * int(gap * RATE))
    return out


BELL = ((1.0, 1.0), (2.0, 0.35), (3.0, 0.12))

CUES = {
    1: ("click", lambda: tone(1800, 0.035, attack=0.001, decay=0.008)),
    2: ("tick", lambda: tone(3200, 0.020, attack=0.0005, decay=0.004)),
    3: ("pop", lambda: sweep(900, 300, 0.070, attack=0.002, decay=0.025)),
    4: ("chime-up", lambda: sequence(tone(1318.5, 0.09, decay=0.05, partials=BELL),
                                     tone(1760.0, 0.16, decay=0.07, partials=BELL))),
    5: ("chime-down", lambda: sequence(tone(1760.0, 0.09, decay=0.05, partials=BELL),
                                       tone(1318.5, 0.16, decay=0.07, partials=BELL))),
    6: ("bell", lambda: tone(1046.5, 0.30, attack=0.003, decay=0.09, partials=BELL)),
    7: ("rise", lambda: sweep(420, 1250, 0.12, decay=0.2)),
    8: ("fall", lambda: sweep(1250, 420, 0.12, decay=0.2)),
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = PEAK * 32767 / peak
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join("resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    for number, (name, make) in sorted(CUES.items()):
        path = os.path.join(folder, "%d-%s.wav" % (number, name))
        write(path, make())
        print(path)


if __name__ == "__main__":
    main()
