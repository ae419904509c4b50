#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/ as 16-bit mono WAV files.

Every sound is built from a few oscillators, noise and envelopes, so the folder stays small and the output is
the same on every run (each sound draws its noise from a generator seeded with its own name). Run it from
anywhere; it writes next to the other content:

    python3 tools/synth_sounds.py                  every sound
    python3 tools/synth_sounds.py Punch1 Fight     only these
    python3 tools/synth_sounds.py --check          write nothing; exit 1 naming the sounds that differ
"""

import io
import math
import random
import struct
import sys
import wave
import zlib

import generated_content

RATE = 22050          # effects
MUSIC_RATE = 11025    # the music loop: half the rate keeps the file small, and it has little treble
SOUND_DIR = "sounds"  # below the content folder
TAU = 2.0 * math.pi


# ---- building blocks: every signal is a list of floats in -1..1 at a given rate ----

def silence(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def envelope(n, attack, decay_to_end=True, hold=0.0, release=None, rate=RATE, curve=4.0):
    """Attack linearly, hold, then fall exponentially (or over `release` seconds) to 0 at the end."""
    a = max(1, int(attack * rate))
    h = int(hold * rate)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif i < a + h:
            out.append(1.0)
        else:
            rest = n - a - h
            t = (i - a - h) / max(1, rest)
            out.append(math.exp(-curve * t) * (1.0 - t) if decay_to_end else 1.0)
    return out


def tone(freq, seconds, shape="sine", rate=RATE, freq_end=None, vibrato=0.0, vibrato_rate=6.0, phase=0.0):
    """An oscillator, optionally gliding exponentially from `freq` to `freq_end`."""
    n = int(seconds * rate)
    out = []
    ph = phase
    for i in range(n):
        t = i / max(1, n - 1)
        f = freq if freq_end is None else freq * (freq_end / freq) ** t
        f *= 1.0 + vibrato * math.sin(TAU * vibrato_rate * i / rate)
        ph += f / rate
        x = ph % 1.0
        if shape == "sine":
            v = math.sin(TAU * x)
        elif shape == "triangle":
            v = 4.0 * abs(x - 0.5) - 1.0
        elif shape == "soft_square":  # a square with its edges rounded, warmer than a hard one
            v = math.tanh(3.0 * math.sin(TAU * x))
        elif shape == "saw":  # band-limited enough: a few harmonics
            v = sum(math.sin(TAU * k * x) / k for k in range(1, 7)) * 0.55
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(seconds, rng, rate=RATE):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * rate))]


def lowpass(signal, cutoff, rate=RATE, cutoff_end=None):
    out, y = [], 0.0
    n = len(signal)
    for i, x in enumerate(signal):
        c = cutoff if cutoff_end is None else cutoff * (cutoff_end / cutoff) ** (i / max(1, n - 1))
        k = 1.0 - math.exp(-TAU * c / rate)
        y += k * (x - y)
        out.append(y)
    return out


def highpass(signal, cutoff, rate=RATE):
    low = lowpass(signal, cutoff, rate)
    return [x - l for x, l in zip(signal, low)]


def bandpass(signal, low_cut, high_cut, rate=RATE, high_end=None):
    return highpass(lowpass(signal, high_cut, rate, high_end), low_cut, rate)


def shaped(signal, env):
    return [s * e for s, e in zip(signal, env)]


def mix(*layers, length=None):
    """Adds (gain, start_seconds, signal, rate) layers."""
    rate = layers[0][3] if len(layers[0]) > 3 else RATE
    end = 0
    for layer in layers:
        gain, start, sig = layer[0], layer[1], layer[2]
        end = max(end, int(start * rate) + len(sig))
    out = [0.0] * (length if length is not None else end)
    for layer in layers:
        gain, start, sig = layer[0], layer[1], layer[2]
        s = int(start * rate)
        for i, v in enumerate(sig):
            if 0 <= s + i < len(out):
                out[s + i] += gain * v
    return out


def note(freq, seconds, shape="sine", attack=0.005, curve=4.0, rate=RATE, **kw):
    sig = tone(freq, seconds, shape, rate, **kw)
    return shaped(sig, envelope(len(sig), attack, rate=rate, curve=curve))


def bell(freq, seconds, rate=RATE, brightness=1.0):
    """A bell-like chime: a few inharmonic partials, the higher ones dying sooner."""
    partials = [(1.0, 1.0, 3.0), (2.0, 0.5 * brightness, 5.0), (3.01, 0.25 * brightness, 7.0),
                (4.2, 0.12 * brightness, 9.0)]
    layers = []
    for ratio, gain, curve in partials:
        layers.append((gain, 0.0, note(freq * ratio, seconds, "sine", 0.002, curve, rate)))
    return mix(*layers)


def thump(freq_start, freq_end, seconds, rate=RATE):
    return note(freq_start, seconds, "sine", 0.002, 5.0, rate, freq_end=freq_end)


def burst(seconds, rng, low, high, curve=6.0, rate=RATE, high_end=None):
    sig = bandpass(noise(seconds, rng, rate), low, high, rate, high_end)
    return shaped(sig, envelope(len(sig), 0.002, rate=rate, curve=curve))


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def finish(signal, peak=0.8, rate=RATE, fade=0.004):
    """Normalises to `peak` and fades both ends so no sound starts or stops with a click."""
    top = max(1e-9, max(abs(v) for v in signal))
    out = [v * peak / top for v in signal]
    f = max(1, int(fade * rate))
    for i in range(min(f, len(out))):
        out[i] *= i / f
        out[-1 - i] *= i / f
    return out


# ---- the sounds ----

def s_btnclick(rng):
    return mix((1.0, 0, note(1400, 0.05, "triangle", 0.001, 7.0)), (0.25, 0, burst(0.015, rng, 2000, 8000)))


def s_backclick(rng):
    return mix((1.0, 0, note(900, 0.07, "triangle", 0.001, 6.0, freq_end=600)),
               (0.2, 0, burst(0.015, rng, 1500, 6000)))


def s_prevornext(rng):
    return mix((0.8, 0, note(700, 0.08, "sine", 0.002, 5.0, freq_end=1100)),
               (0.3, 0, burst(0.06, rng, 1500, 5000, 4.0)))


def s_select(rng):
    return mix((0.8, 0.0, bell(hz(84), 0.25)), (0.8, 0.07, bell(hz(91), 0.3)))


def s_itempur(rng):
    return mix((0.7, 0.0, bell(hz(83), 0.35, brightness=1.4)), (0.8, 0.08, bell(hz(88), 0.45, brightness=1.4)),
               (0.15, 0.0, burst(0.12, rng, 4000, 10000, 5.0)))


def s_sorrysound(rng):
    return mix((0.6, 0.0, lowpass(note(hz(57), 0.18, "soft_square", 0.005, 2.0), 1800)),
               (0.6, 0.2, lowpass(note(hz(53), 0.26, "soft_square", 0.005, 2.0), 1500)))


def s_power(rng):
    rise = note(180, 0.75, "saw", 0.05, 2.0, freq_end=1200, vibrato=0.02, vibrato_rate=9.0)
    sparkle = [v * (i / len(rise)) for i, v in enumerate(burst(0.75, rng, 3000, 9000, 1.0))]
    return mix((0.6, 0, lowpass(rise, 3000)), (0.3, 0, sparkle), (0.4, 0.55, bell(hz(96), 0.3)))


def s_multisound(rng):
    return mix(*[(0.7, 0.18 * k, bell(hz(81 + 2 * k), 0.2, brightness=0.5)) for k in range(3)],
               (0.2, 0, lowpass(note(220, 0.6, "sine", 0.1, 1.5, vibrato=0.03, vibrato_rate=4.0), 800)))


def s_winsound(rng):
    melody = [(72, 0.0), (76, 0.12), (79, 0.24), (84, 0.36)]
    layers = [(0.6, t, lowpass(note(hz(m), 0.5 if m != 84 else 0.9, "saw", 0.01, 3.0), 4000)) for m, t in melody]
    chord = [hz(60), hz(64), hz(67)]
    layers += [(0.25, 0.36, note(f, 0.9, "triangle", 0.02, 2.5)) for f in chord]
    layers.append((0.2, 0.36, burst(0.5, rng, 5000, 10000, 4.0)))
    return mix(*layers)


def s_starsound(rng):
    return mix((0.7, 0.0, bell(hz(96), 0.4, brightness=1.2)), (0.5, 0.05, bell(hz(100), 0.35)),
               (0.2, 0.0, burst(0.3, rng, 6000, 10000, 4.0)))


def s_losesound(rng):
    steps = [(67, 0.0, 0.3), (66, 0.32, 0.3), (65, 0.64, 0.3), (64, 0.96, 0.6)]
    layers = []
    for m, t, d in steps:
        sig = note(hz(m - 12), d, "saw", 0.02, 1.5, vibrato=0.012 if d > 0.4 else 0.0, vibrato_rate=5.0)
        layers.append((0.6, t, lowpass(sig, 1200)))
    return mix(*layers)


def s_trans(rng):
    sig = bandpass(noise(0.7, rng), 300, 600, high_end=5000)
    env = [math.sin(math.pi * i / len(sig)) ** 2 for i in range(len(sig))]
    return mix((1.0, 0, shaped(sig, env)), (0.3, 0.1, note(300, 0.5, "sine", 0.2, 2.0, freq_end=900)))


def countdown(freq):
    def build(rng):
        return mix((0.8, 0, note(freq, 0.25, "triangle", 0.003, 3.0)),
                   (0.3, 0, note(freq * 2, 0.2, "sine", 0.003, 5.0)))
    return build


def s_fight(rng):
    chord = [hz(57), hz(64), hz(69), hz(72)]
    layers = [(0.3, 0.02, lowpass(note(f, 0.8, "saw", 0.01, 3.0), 3500)) for f in chord]
    layers += [(1.0, 0, thump(110, 45, 0.5)), (0.5, 0, burst(0.25, rng, 200, 4000, 6.0))]
    return mix(*layers)


def s_thankyou(rng):
    return mix((0.7, 0.0, bell(hz(76), 0.45, brightness=0.6)), (0.7, 0.16, bell(hz(81), 0.55, brightness=0.6)))


def s_buttonstart(rng):
    return mix((0.6, 0.0, burst(0.03, rng, 1000, 6000, 8.0)), (0.6, 0.06, burst(0.03, rng, 800, 5000, 8.0)),
               (0.6, 0.09, note(880, 0.15, "triangle", 0.003, 4.0)))


def s_footstep(rng):
    return mix((0.8, 0, thump(90, 55, 0.12)), (0.5, 0, burst(0.08, rng, 80, 900, 7.0)))


def s_heavyhit(rng):
    crackle = [v * (1.0 if rng.random() < 0.3 else 0.2) for v in burst(0.35, rng, 1500, 8000, 4.0)]
    buzz = lowpass(note(60, 0.35, "soft_square", 0.002, 4.0), 2500)
    return mix((1.0, 0, thump(130, 38, 0.45)), (0.5, 0, crackle), (0.3, 0, buzz), (0.6, 0, burst(0.05, rng, 500, 6000)))


def s_defendhit(rng):
    partials = [(820, 1.0), (1330, 0.7), (2070, 0.5), (2900, 0.3)]
    layers = [(g * 0.5, 0, note(f, 0.3, "sine", 0.001, 6.0)) for f, g in partials]
    layers.append((0.5, 0, burst(0.04, rng, 1500, 8000)))
    return mix(*layers)


def s_drop(rng):
    return mix((1.0, 0, thump(95, 45, 0.3)), (0.6, 0, burst(0.15, rng, 60, 1200, 6.0)),
               (0.3, 0.08, burst(0.08, rng, 100, 900, 8.0)))


def s_enemygroundpunchhit(rng):
    return mix((1.0, 0, thump(120, 40, 0.35)), (0.7, 0, burst(0.12, rng, 300, 5000, 5.0)),
               (0.4, 0.02, burst(0.2, rng, 60, 600, 5.0)))


def s_enemydeath(rng):
    groan = lowpass(note(200, 0.75, "saw", 0.02, 2.0, freq_end=70, vibrato=0.03, vibrato_rate=7.0), 900)
    return mix((0.7, 0, groan), (0.5, 0, thump(100, 40, 0.3)), (0.3, 0, burst(0.4, rng, 100, 1500, 3.0)))


def punch(low_freq, crack_high, seconds):
    def build(rng):
        return mix((1.0, 0, thump(low_freq, low_freq * 0.45, seconds)), (0.6, 0, burst(0.05, rng, 400, crack_high)),
                   (0.3, 0, burst(seconds * 0.6, rng, 100, 1500, 6.0)))
    return build


def s_whoosh(rng):
    sig = bandpass(noise(0.32, rng), 400, 800, high_end=4000)
    env = [math.sin(math.pi * (i / len(sig)) ** 0.7) ** 2 for i in range(len(sig))]
    return shaped(sig, env)


def s_swordhit(rng):
    ring = [(1250, 1.0), (1870, 0.6), (2680, 0.45), (3900, 0.25)]
    layers = [(g * 0.4, 0.01, note(f, 0.5, "sine", 0.001, 5.0, vibrato=0.002, vibrato_rate=11.0)) for f, g in ring]
    layers.append((0.6, 0, burst(0.08, rng, 2000, 9000, 5.0)))
    return mix(*layers)


def s_musicloop(rng):
    """Eight bars at 120 beats a minute over Am, F, C, G: pad, bass, arpeggio and a beat. 16 s, loops seamlessly
    (tails that run past the end are folded back onto the start)."""
    rate = MUSIC_RATE
    beat = 0.5
    bars = 8
    length = int(bars * 4 * beat * rate)
    chords = [(57, [69, 72, 76]), (53, [65, 69, 72]), (48, [67, 72, 76]), (55, [67, 71, 74])]
    out = [0.0] * length

    def add(gain, start, sig):
        s = int(start * rate)
        for i, v in enumerate(sig):
            out[(s + i) % length] += gain * v

    for bar in range(bars):
        root, triad = chords[bar % 4]
        t0 = bar * 4 * beat
        for f in triad:  # a soft pad, one chord a bar
            pad = lowpass(tone(hz(f), 4 * beat, "saw", rate), 1400, rate)
            add(0.07, t0, shaped(pad, envelope(len(pad), 0.15, hold=1.2, rate=rate, curve=1.5)))
        for b in range(4):  # bass on every beat, the octave on the off-beats
            add(0.32, t0 + b * beat, note(hz(root - 12), beat * 0.9, "triangle", 0.005, 3.0, rate))
            add(0.16, t0 + b * beat + beat / 2, note(hz(root), beat * 0.4, "triangle", 0.005, 4.0, rate))
        for k in range(8):  # arpeggio of eighths, in the second half of the loop only
            if bar >= 4:
                f = hz(triad[k % 3] + (12 if k >= 6 else 0))
                add(0.08, t0 + k * beat / 2, note(f, beat * 0.45, "sine", 0.004, 5.0, rate))
        for b in range(4):  # kick on every beat, snare on two and four, hats on the eighths
            add(0.55, t0 + b * beat, thump(110, 45, 0.18, rate))
            if b % 2 == 1:
                add(0.28, t0 + b * beat, burst(0.14, rng, 400, 4500, 6.0, rate))
            for h in range(2):
                add(0.06, t0 + b * beat + h * beat / 2, burst(0.03, rng, 3000, 5400, 8.0, rate))
    # A gentle saturation tames the kick's peaks, so the loop is not quiet beside the effects once normalised.
    top = max(abs(v) for v in out)
    return [math.tanh(2.5 * v / top) for v in out]


SOUNDS = {
    # menus and flow
    "btnclick": s_btnclick,
    "backclick": s_backclick,
    "prevornext": s_prevornext,
    "select": s_select,
    "itempur": s_itempur,
    "Sorrysound": s_sorrysound,
    "Power": s_power,
    "Multisound": s_multisound,
    "Winsound": s_winsound,
    "StarSound": s_starsound,
    "Losesound": s_losesound,
    "Trans": s_trans,
    "3": countdown(hz(72)),
    "2": countdown(hz(74)),
    "1": countdown(hz(76)),
    "Fight": s_fight,
    "Thankyou": s_thankyou,
    "ButtonStart": s_buttonstart,
    # fights
    "FootStep": s_footstep,
    "HeavyHit": s_heavyhit,
    "DefendHit": s_defendhit,
    "Drop": s_drop,
    "EnemyGroundPunchHit": s_enemygroundpunchhit,
    "EnemyDeath": s_enemydeath,
    "Punch1": punch(160, 6000, 0.16),
    "Punch2": punch(190, 7500, 0.14),
    "Kick1": punch(110, 4500, 0.22),
    "Whoosh": s_whoosh,
    "SwordHit": s_swordhit,
    # music
    "MusicLoop": s_musicloop,
}

LOUDNESS = {"MusicLoop": 0.7, "FootStep": 0.6, "btnclick": 0.6, "backclick": 0.6, "prevornext": 0.6}


def wave_file(samples, rate):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    data = io.BytesIO()
    with wave.open(data, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)
    return data.getvalue()


def make(name):
    rng = random.Random(zlib.crc32(name.encode()))
    rate = MUSIC_RATE if name == "MusicLoop" else RATE
    samples = SOUNDS[name](rng)
    # The loop must not fade at its ends: it would dip every time it comes round.
    samples = finish(samples, LOUDNESS.get(name, 0.8), rate, fade=0.0 if name == "MusicLoop" else 0.004)
    return samples, rate


def main():
    parser = generated_content.parser(__doc__.split("\n\n")[0])
    parser.add_argument("names", nargs="*", metavar="SOUND", help="only these sounds (default: every sound)")
    args = parser.parse_args()
    unknown = [n for n in args.names if n not in SOUNDS]
    if unknown:
        print("unknown sound(s): " + ", ".join(unknown) + "; known: " + ", ".join(SOUNDS), file=sys.stderr)
        return 2
    files = {}
    for name in args.names or SOUNDS:
        samples, rate = make(name)
        path = f"{SOUND_DIR}/{name}.wav"
        files[path] = wave_file(samples, rate)
        if not args.check:
            print(f"{path}: {len(samples) / rate:.2f} s, {len(files[path]) // 1024} KiB")
    # The folder is this tool's: with every sound made, a sound it does not make is stale.
    return generated_content.finish(files, args, __file__, owned=[] if args.names else [f"{SOUND_DIR}/*.wav"])


if __name__ == "__main__":
    sys.exit(main())
