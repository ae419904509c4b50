#!/usr/bin/env python3
"""Checks that a recorded wave file is quiet at first and then plays a given clip.

    wave_holds_clip.py RECORDING CLIP [--quiet-seconds S] [--min-match M]

The recording is what the game wrote with --audio-out (16-bit, any rate, mono or stereo); the clip is a
16-bit sound file of the game. The first sound in the recording must start no earlier than S seconds in
(nothing played before the action that should have made it), and the stretch from there must have the
clip's shape: the normalised correlation with the clip, resampled to the recording's rate and aligned
within a few milliseconds of that start, must reach M (1 is a perfect copy at any volume). Exits with 1
and says why when it does not.
"""

import argparse
import math
import struct
import sys

# Samples below this (of 32768) count as silence: dither and rounding, not sound.
SILENCE = 200
# How far (seconds) the clip may sit from the first loud sample: its own start is soft.
ALIGN_WINDOW = 0.01


def read_mono(path):
    """16-bit PCM samples of a wave file, channels averaged, and its rate. Reads the chunks itself: the
    recording is in the extensible format, which older `wave` modules refuse."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a wave file")
    at, fmt, samples = 12, None, None
    while at + 8 <= len(data):
        kind, size = data[at : at + 4], struct.unpack("<I", data[at + 4 : at + 8])[0]
        body = data[at + 8 : at + 8 + size]  # a writer cut short may leave the size too large
        if kind == b"fmt ":
            tag, channels, rate = struct.unpack("<HHI", body[:8])
            bits = struct.unpack("<H", body[14:16])[0]
            if tag == 0xFFFE:  # extensible: the real tag leads the sub-format
                tag = struct.unpack("<H", body[24:26])[0]
            if tag != 1 or bits != 16:
                sys.exit(f"{path}: format {tag} with {bits}-bit samples, expected 16-bit PCM")
            fmt = (channels, rate)
        elif kind == b"data":
            samples = body[: len(body) // 2 * 2]
        at += 8 + size + (size & 1)
    if fmt is None or samples is None:
        sys.exit(f"{path}: no format or no data chunk")
    channels, rate = fmt
    values = struct.unpack(f"<{len(samples) // 2}h", samples)
    mono = [sum(values[i : i + channels]) / channels for i in range(0, len(values) - channels + 1, channels)]
    return mono, rate


def resample(samples, from_rate, to_rate):
    if from_rate == to_rate:
        return list(samples)
    count = int(len(samples) * to_rate / from_rate)
    out = []
    for i in range(count):
        x = i * from_rate / to_rate
        j = int(x)
        nxt = samples[j + 1] if j + 1 < len(samples) else samples[j]
        out.append(samples[j] + (nxt - samples[j]) * (x - j))
    return out


def first_loud(samples):
    return next((i for i, s in enumerate(samples) if abs(s) > SILENCE), None)


def correlation(a, b):
    dot = sum(x * y for x, y in zip(a, b))
    norm = math.sqrt(sum(x * x for x in a) * sum(y * y for y in b))
    return dot / norm if norm else 0.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("recording")
    parser.add_argument("clip")
    parser.add_argument("--quiet-seconds", type=float, default=0.0)
    parser.add_argument("--min-match", type=float, default=0.9)
    args = parser.parse_args()

    recording, rate = read_mono(args.recording)
    clip_samples, clip_rate = read_mono(args.clip)
    clip = resample(clip_samples, clip_rate, rate)

    onset = first_loud(recording)
    if onset is None:
        sys.exit(f"{args.recording}: silent throughout ({len(recording) / rate:.2f} s)")
    if onset < args.quiet_seconds * rate:
        sys.exit(f"{args.recording}: sound already at {onset / rate:.3f} s, expected quiet for "
                 f"{args.quiet_seconds} s")

    clip_onset = first_loud(clip) or 0
    window = int(ALIGN_WINDOW * rate)
    best, best_lag = -1.0, 0
    for lag in range(-window, window + 1):
        start = onset - clip_onset + lag
        if start < 0:
            continue
        stretch = recording[start : start + len(clip)]
        if len(stretch) < len(clip):
            break
        match = correlation(stretch, clip)
        if match > best:
            best, best_lag = match, lag
    if best < args.min_match:
        sys.exit(f"{args.recording}: the sound at {onset / rate:.3f} s matches {args.clip} only to {best:.3f} "
                 f"(needs {args.min_match})")
    print(f"{args.clip} found at {(onset + best_lag) / rate:.3f} s, match {best:.3f}")


if __name__ == "__main__":
    main()
