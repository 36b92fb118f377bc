#!/usr/bin/env python3
"""Synthesises the demo game's sound effects into game/data/sfx/ (44.1 kHz mono 16-bit WAV) and its two
music loops into game/data/music/ (OGG Vorbis through oggenc). Every sound has its own random seed, so
a rerun writes the same samples."""
import os
import subprocess
import sys
import wave

import numpy as np

RATE = 44100
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "data")


# [SECTION] Building blocks

def samples(seconds):
    return int(round(seconds * RATE))


def timeline(seconds):
    return np.arange(samples(seconds)) / RATE


def fade(x, fade_in=0.005, fade_out=0.02):
    """Raised-cosine ends, so no sound starts or stops on a click."""
    x = x.copy()
    n_in, n_out = samples(fade_in), samples(fade_out)
    if n_in:
        x[:n_in] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, n_in))
    if n_out:
        x[-n_out:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, n_out))
    return x


def spectral(x, gain_of_hz):
    """Filters x by a gain curve over frequency, applied to its whole spectrum at once."""
    spectrum = np.fft.rfft(x)
    freqs = np.fft.rfftfreq(len(x), 1 / RATE)
    return np.fft.irfft(spectrum * gain_of_hz(freqs), len(x))


def band(x, low, high, slope=0.25):
    """A band-pass with soft edges; slope is the width of each edge as a fraction of its frequency."""
    def gain(f):
        rise = np.clip((f - low * (1 - slope)) / (low * 2 * slope + 1e-9), 0, 1) if low > 0 else 1.0
        fall = np.clip((high * (1 + slope) - f) / (high * 2 * slope), 0, 1)
        return rise * fall
    return spectral(x, gain)


def resonator(x, freq, q):
    """A two-pole resonant band-pass whose centre may move (freq is a number or one value per sample)."""
    freq = np.broadcast_to(np.asarray(freq, dtype=float), x.shape)
    out = np.zeros_like(x)
    low = bandpass = 0.0
    damping = 1.0 / q
    for i in range(len(x)):
        f = 2.0 * np.sin(np.pi * min(freq[i], RATE / 6) / RATE)
        low += f * bandpass
        high = x[i] - low - damping * bandpass
        bandpass += f * high
        out[i] = bandpass
    return out


def add_at(buffer, sound, at, gain=1.0, wrap=False):
    """Mixes sound into buffer at `at` seconds; with wrap, what runs past the end comes in at the start
    (the buffer is a loop)."""
    start = samples(at)
    if wrap:
        np.add.at(buffer, (start + np.arange(len(sound))) % len(buffer), gain * sound)
    else:
        end = min(len(buffer), start + len(sound))
        if start < end:
            buffer[start:end] += gain * sound[:end - start]


def partials(freq, seconds, spectrum, t60, strike=0.002):
    """A struck tone: (ratio, level, decay factor) partials, each dying exponentially; t60 is the time the
    fundamental takes to fall 60 dB."""
    t = timeline(seconds)
    tone = np.zeros_like(t)
    for ratio, level, speed in spectrum:
        tone += level * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-6.9 * t * speed / t60)
    # A raised-cosine strike: a straight ramp's corner would splash a click across the whole spectrum.
    attack = 0.5 - 0.5 * np.cos(np.pi * np.clip(t / strike, 0, 1))
    return tone * attack


def metal_click(rng, seconds=0.05, pitch=1.0, level=1.0):
    spectrum = [(2230, 1.0, 1.0), (3710, 0.7, 1.4), (5120, 0.5, 1.8), (7480, 0.3, 2.5), (1290, 0.5, 0.8)]
    t = timeline(seconds)
    tone = sum(lv * np.sin(2 * np.pi * f * pitch * t + rng.uniform(0, 6.28)) * np.exp(-t * 90 * sp)
               for f, lv, sp in spectrum)
    tick = band(rng.standard_normal(len(t)), 2000, 9000) * np.exp(-t * 400)
    return level * fade(tone * 0.5 + tick * 0.8, 0.0005, 0.005)


def reverb(x, seconds, wet, rng, loop=False, brightness=4000):
    """A plain room: noise decaying over `seconds`, darkening as it goes. With loop the convolution is
    circular, so the tail of the end rings on over the start."""
    ir_t = timeline(seconds)
    ir = rng.standard_normal(len(ir_t)) * np.exp(-6.9 * ir_t / seconds)
    ir = band(ir, 150, brightness)
    ir /= np.sqrt(np.sum(ir ** 2))
    n = len(x) if loop else len(x) + len(ir)
    wet_signal = np.fft.irfft(np.fft.rfft(x, n) * np.fft.rfft(ir, n), n)
    dry = np.pad(x, (0, n - len(x)))
    return dry + wet * wet_signal


def normalise(x, peak_db):
    return x * (10 ** (peak_db / 20) / max(1e-9, np.max(np.abs(x))))


def pcm16(x):
    return (np.clip(x, -1, 1) * 32767).round().astype("<i2").tobytes()


def write_wav(path, x):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm16(x))


def write_ogg(path, x, quality=2):
    subprocess.run(["oggenc", "--quiet", "--raw", "--raw-bits=16", "--raw-chan=1", f"--raw-rate={RATE}",
                    "--raw-endianness", "0", "--serial", "1", "--quality", str(quality), "--output", path, "-"],
                   input=pcm16(x), check=True)


# [SECTION] Effects

def click():
    rng = np.random.default_rng(1)
    t = timeline(0.07)
    blip = np.sin(2 * np.pi * 1750 * t) * np.exp(-t * 110) + 0.4 * np.sin(2 * np.pi * 3500 * t) * np.exp(-t * 180)
    tick = band(rng.standard_normal(len(t)), 1500, 7000) * np.exp(-t * 600)
    return normalise(fade(blip * 0.8 + tick * 0.5, 0.0008, 0.02), -4)


def drag():
    """A soft swish rising as the object leaves the ground."""
    rng = np.random.default_rng(2)
    seconds = 0.32
    t = timeline(seconds)
    sweep = 350 * (1 + 3.0 * (t / seconds) ** 1.3)
    swish = resonator(rng.standard_normal(len(t)), sweep, 1.6)
    envelope = np.sin(np.pi * np.clip(t / seconds, 0, 1)) ** 1.6
    rustle = band(rng.standard_normal(len(t)), 2000, 6000) * envelope * 0.04
    return normalise(fade(swish * envelope + rustle, 0.01, 0.05), -6)


def drop_bounce():
    """A heavy wooden box landing: a low thump, the box's ring, then a smaller second bounce and a rattle."""
    rng = np.random.default_rng(3)
    out = np.zeros(samples(0.75))

    def thud(level, seconds):
        t = timeline(seconds)
        pitch = 95 * np.exp(-t * 8) + 55
        body = np.sin(2 * np.pi * np.cumsum(pitch) / RATE) * np.exp(-t * 16)
        knock = band(rng.standard_normal(len(t)), 60, 900) * np.exp(-t * 45)
        wood = sum(lv * np.sin(2 * np.pi * f * t) * np.exp(-t * d) for f, lv, d in
                   ((210, 0.5, 28), (355, 0.35, 34), (590, 0.22, 45), (880, 0.12, 60)))
        return level * (body * 1.0 + knock * 0.7 + wood)
    add_at(out, thud(1.0, 0.5), 0.0)
    add_at(out, thud(0.32, 0.35), 0.17)
    for at, level in ((0.05, 0.25), (0.09, 0.18), (0.22, 0.14), (0.27, 0.1), (0.31, 0.06)):
        t = timeline(0.03)
        rattle = band(rng.standard_normal(len(t)), 900, 4000) * np.exp(-t * 180)
        add_at(out, rattle * level, at + rng.uniform(-0.005, 0.005))
    return normalise(fade(out, 0.001, 0.12), -2)


def unlock():
    """A key turning: a short scrape as it enters, a light click, then the bolt's heavier clack."""
    rng = np.random.default_rng(4)
    out = np.zeros(samples(0.7))
    t = timeline(0.16)
    scrape = band(rng.standard_normal(len(t)), 2500, 7000) * np.sin(np.pi * t / 0.16) ** 2
    add_at(out, scrape * 0.18, 0.02)
    add_at(out, metal_click(rng, 0.06, 1.1, 0.6), 0.26)
    clack = metal_click(rng, 0.12, 0.55, 1.0)
    tt = timeline(0.12)
    clack = clack + 0.6 * np.sin(2 * np.pi * 180 * tt) * np.exp(-tt * 50)
    add_at(out, clack, 0.44)
    add_at(out, metal_click(rng, 0.04, 1.4, 0.18), 0.52)
    return normalise(fade(reverb(out, 0.25, 0.15, rng)[:len(out)], 0.001, 0.08), -3)


def door_open():
    """A creaking hinge: stick-slip pulses at a wandering pitch, coloured by the door's wooden body."""
    rng = np.random.default_rng(5)
    seconds = 1.3
    t = timeline(seconds)
    pitch = 260 + 140 * np.sin(np.pi * t / seconds * 1.3) + 40 * np.sin(2 * np.pi * 1.7 * t)
    wobble = band(rng.standard_normal(len(t)), 1, 30)
    pitch *= 1 + 0.03 * wobble / np.max(np.abs(wobble))
    phase = np.cumsum(pitch / RATE)
    pulses = (np.diff(np.floor(phase), prepend=0) > 0).astype(float)
    pulses *= 0.6 + 0.4 * rng.random(len(t))
    grain = np.convolve(pulses, np.exp(-np.arange(60) / 8.0), mode="same")
    body = resonator(grain, 820, 5) + 0.7 * resonator(grain, 1460, 7) + 0.4 * resonator(grain, 2600, 9)
    envelope = np.clip(t / 0.08, 0, 1) * np.clip((seconds - t) / 0.35, 0, 1)
    envelope *= 0.7 + 0.3 * np.sin(2 * np.pi * 2.3 * t) ** 2
    creak = body * envelope
    return normalise(fade(reverb(creak, 0.3, 0.2, rng)[:len(t)], 0.01, 0.1), -4)


def lever():
    """A metal ratchet: a run of pawl clicks speeding up, then the lever's stop."""
    rng = np.random.default_rng(6)
    out = np.zeros(samples(0.85))
    at = 0.02
    for i in range(8):
        add_at(out, metal_click(rng, 0.05, 0.8 + rng.uniform(-0.04, 0.04), 0.55 + 0.05 * i), at)
        at += 0.075 - i * 0.004 + rng.uniform(-0.006, 0.006)
    t = timeline(0.25)
    stop = metal_click(rng, 0.25, 0.45, 1.0)
    stop = stop + 0.8 * np.sin(2 * np.pi * 140 * t) * np.exp(-t * 30) + \
        0.3 * band(rng.standard_normal(len(t)), 80, 1200) * np.exp(-t * 60)
    add_at(out, stop, at + 0.02)
    return normalise(fade(reverb(out, 0.3, 0.18, rng)[:len(out)], 0.001, 0.1), -3)


def shutter():
    """The dome's shutter sliding up: a low rumble of rollers, a grinding edge, and a clank at the top."""
    rng = np.random.default_rng(7)
    seconds = 1.55
    t = timeline(seconds)
    motion = np.clip(t / 0.15, 0, 1) * np.clip((1.32 - t) / 0.12, 0, 1)
    rumble = band(rng.standard_normal(len(t)), 35, 220) * 2.2
    rollers = 0.6 + 0.4 * np.sin(2 * np.pi * 11 * t) ** 2
    grind = resonator(band(rng.standard_normal(len(t)), 800, 6000), 1900 + 300 * np.sin(2 * np.pi * 0.8 * t), 6)
    out = (rumble * rollers + grind * 0.25) * motion
    for k in range(int(1.25 * 7)):
        add_at(out, metal_click(rng, 0.04, 0.35, 0.12), 0.12 + k / 7 + rng.uniform(-0.01, 0.01))
    clank = metal_click(rng, 0.3, 0.3, 1.0)
    tc = timeline(0.3)
    clank = clank + 0.9 * np.sin(2 * np.pi * 95 * tc) * np.exp(-tc * 14)
    add_at(out, clank, 1.3)
    return normalise(fade(reverb(out, 0.5, 0.25, rng)[:len(t)], 0.04, 0.15), -3)


def star_chime():
    """A bright magical chime: a rising arpeggio of bells with a shimmer of tiny twinkles, ringing out."""
    rng = np.random.default_rng(8)
    out = np.zeros(samples(2.1))
    bell = [(1.0, 1.0, 1.0), (2.0, 0.45, 1.6), (3.01, 0.25, 2.2), (4.18, 0.16, 3.0), (5.43, 0.1, 4.0)]
    for i, midi in enumerate((84, 88, 91, 96, 100)):
        add_at(out, partials(440 * 2 ** ((midi - 69) / 12), 1.9 - i * 0.08, bell, 1.4), i * 0.085, 0.55 - 0.04 * i)
    for _ in range(26):
        at = rng.uniform(0.2, 1.4)
        f = rng.uniform(4000, 7500)
        t = timeline(0.15)
        add_at(out, fade(np.sin(2 * np.pi * f * t) * np.exp(-t * 35), 0.004, 0.02) * 0.06, at)
    out = reverb(out, 1.2, 0.45, rng, brightness=9000)[:len(out)]
    return normalise(fade(out, 0.002, 0.35), -3)


def letter_snap():
    """A brass tile settling into its frame: a short slide, then a bright double click."""
    rng = np.random.default_rng(9)
    out = np.zeros(samples(0.35))
    t = timeline(0.12)
    slide = band(rng.standard_normal(len(t)), 1500, 7000) * np.exp(-t * 25) * 0.25
    add_at(out, fade(slide, 0.01, 0.03), 0.0)
    add_at(out, metal_click(rng, 0.08, 1.1, 0.9), 0.1)
    add_at(out, metal_click(rng, 0.12, 1.35, 0.6), 0.135)
    return normalise(fade(reverb(out, 0.25, 0.2, rng)[:len(out)], 0.001, 0.06), -4)


def ball_launch():
    """The little star let go: a soft spring twang and a rising sparkle."""
    rng = np.random.default_rng(10)
    seconds = 0.7
    t = timeline(seconds)
    twang = np.sin(2 * np.pi * (220 * t + 260 * t * t)) * np.exp(-t * 7) * 0.6
    out = twang + band(rng.standard_normal(len(t)), 3000, 9000) * np.exp(-t * 12) * 0.05
    for i, midi in enumerate((88, 93, 96)):
        add_at(out, partials(440 * 2 ** ((midi - 69) / 12), 0.45, [(1.0, 1.0, 1.0), (2.0, 0.4, 1.8)], 0.6),
               0.05 + i * 0.07, 0.35)
    return normalise(fade(reverb(out, 0.5, 0.3, rng)[:len(t)], 0.002, 0.15), -4)


def orrery_turn():
    """The orrery set going: a run of ratchet clicks over a low rolling hum that swells and settles."""
    rng = np.random.default_rng(12)
    seconds = 2.2
    t = timeline(seconds)
    swell = np.clip(t / 0.4, 0, 1) * np.clip((seconds - t) / 0.8, 0, 1)
    hum = (np.sin(2 * np.pi * 70 * t) * 0.5 + np.sin(2 * np.pi * 105 * t) * 0.25) * swell
    rumble = band(rng.standard_normal(len(t)), 40, 300) * swell * 1.5
    out = hum * 0.5 + rumble
    at = 0.05
    while at < seconds - 0.5:
        add_at(out, metal_click(rng, 0.05, 0.6 + rng.uniform(-0.05, 0.05), 0.35), at)
        at += 0.09 + rng.uniform(-0.01, 0.01)
    return normalise(fade(reverb(out, 0.6, 0.3, rng)[:len(t)], 0.02, 0.3), -4)


EFFECTS = {"click": click, "drag": drag, "drop_bounce": drop_bounce, "unlock": unlock, "door_open": door_open,
           "lever": lever, "shutter": shutter, "star_chime": star_chime, "letter_snap": letter_snap,
           "ball_launch": ball_launch, "orrery_turn": orrery_turn}


# [SECTION] Effects of the roof, the finale and the credits

def metal_hit():
    """A body thrown back by the roof's steam vent: a clang of sheet metal under a hiss of steam."""
    rng = np.random.default_rng(21)
    out = np.zeros(samples(0.9))
    t = timeline(0.8)
    plate = [(1.0, 1.0, 1.0), (1.47, 0.7, 1.3), (2.09, 0.5, 1.7), (2.76, 0.35, 2.2), (3.9, 0.2, 3.0)]
    add_at(out, partials(330, 0.8, plate, 0.5), 0.0, 0.7)
    add_at(out, metal_click(rng, 0.08, 0.6, 0.8), 0.0)
    hiss = band(rng.standard_normal(len(t)), 2500, 9000) * np.exp(-t * 4) * np.clip(t / 0.03, 0, 1)
    add_at(out, hiss * 0.25, 0.02)
    return normalise(fade(reverb(out, 0.4, 0.2, rng)[:len(out)], 0.001, 0.15), -3)


def fuse():
    """A fizzing fuse: crackles over a sputtering hiss, about a second and a half."""
    rng = np.random.default_rng(22)
    seconds = 1.5
    t = timeline(seconds)
    hiss = band(rng.standard_normal(len(t)), 3000, 10000) * (0.6 + 0.4 * band(rng.standard_normal(len(t)), 1, 12))
    out = hiss * 0.3
    for _ in range(40):
        add_at(out, metal_click(rng, 0.01, rng.uniform(1.2, 2.0), rng.uniform(0.1, 0.35)), rng.uniform(0, seconds - 0.02))
    return normalise(fade(out, 0.02, 0.1), -8)


def blast():
    """The spark bomb: a deep boom, a crack on top, stones rattling down after it."""
    rng = np.random.default_rng(23)
    out = np.zeros(samples(2.0))
    t = timeline(1.6)
    pitch = 70 * np.exp(-t * 3) + 32
    boom = np.sin(2 * np.pi * np.cumsum(pitch) / RATE) * np.exp(-t * 3.5)
    rumble = band(rng.standard_normal(len(t)), 25, 300) * np.exp(-t * 2.5) * 1.5
    crack = band(rng.standard_normal(len(t)), 500, 8000) * np.exp(-t * 30)
    add_at(out, boom + rumble + crack * 0.8, 0.0)
    for _ in range(14):
        tt = timeline(0.06)
        stone = band(rng.standard_normal(len(tt)), 400, 3000) * np.exp(-tt * 90)
        add_at(out, stone * rng.uniform(0.1, 0.3), rng.uniform(0.5, 1.8))
    return normalise(fade(reverb(out, 0.8, 0.3, rng)[:len(out)], 0.001, 0.3), -1)


def glitch():
    """A digital glitch: a stuttering buzz of square waves and bit-crushed noise, a quarter second."""
    rng = np.random.default_rng(24)
    seconds = 0.28
    t = timeline(seconds)
    out = np.zeros(len(t))
    at = 0
    while at < len(t):
        n = int(rng.uniform(0.015, 0.05) * RATE)
        seg = t[:min(n, len(t) - at)]
        f = rng.choice([180, 240, 720, 1400, 2900])
        tone = np.sign(np.sin(2 * np.pi * f * seg)) * rng.uniform(0.3, 1.0)
        if rng.random() < 0.4:
            tone = np.round(rng.standard_normal(len(seg)) * 2) / 2
        out[at:at + len(seg)] = tone * (rng.random() > 0.15)
        at += len(seg)
    return normalise(fade(band(out, 60, 9000), 0.002, 0.03), -9)


def square_explode():
    """One square of the star's cage breaking loose: a glassy pop with a short bright tail."""
    rng = np.random.default_rng(25)
    out = np.zeros(samples(0.5))
    glass = [(1.0, 1.0, 1.0), (2.32, 0.6, 1.5), (3.7, 0.4, 2.0), (5.1, 0.25, 2.6)]
    add_at(out, partials(1250, 0.45, glass, 0.25), 0.0, 0.5)
    t = timeline(0.05)
    add_at(out, band(rng.standard_normal(len(t)), 1500, 9000) * np.exp(-t * 120), 0.0, 0.7)
    return normalise(fade(out, 0.0005, 0.08), -8)


EFFECTS.update({"metal_hit": metal_hit, "fuse": fuse, "blast": blast, "glitch": glitch,
                "square_explode": square_explode})


# [SECTION] Music

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C5', 'F#4', 'Bb3' to a MIDI note number."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


def hz(note):
    return 440.0 * 2 ** ((midi(note) - 69) / 12)


MUSIC_BOX = [(1.0, 1.0, 1.0), (3.0, 0.16, 2.4), (4.2, 0.12, 3.2), (5.93, 0.05, 4.0)]
CELESTA = [(1.0, 1.0, 1.0), (2.0, 0.12, 1.8), (4.0, 0.08, 2.6)]


def music_box_note(note, level):
    return level * partials(hz(note), 2.6, MUSIC_BOX, 2.2, strike=0.004)


def celesta_note(note, level):
    return level * partials(hz(note), 2.0, CELESTA, 1.5, strike=0.006)


def bass_note(note, level, seconds):
    t = timeline(seconds + 0.6)
    tone = np.sin(2 * np.pi * hz(note) * t) + 0.25 * np.sin(4 * np.pi * hz(note) * t)
    envelope = np.clip(t / 0.02, 0, 1) * np.exp(-t * 1.6)
    return level * tone * envelope


def pad_chord(notes, level, seconds):
    """A soft held chord of slightly detuned sines, swelling in and out over its bar."""
    t = timeline(seconds + 1.0)
    tone = sum(np.sin(2 * np.pi * hz(n) * d * t) for n in notes for d in (0.998, 1.002))
    envelope = np.clip(t / 0.8, 0, 1) * np.clip((seconds + 1.0 - t) / 1.0, 0, 1)
    return level * tone * envelope / len(notes)


def render_loop(bars, beat, seconds_per_bar, voices, seed, pad=0.0):
    """Renders bars of (chord, melody) into a buffer exactly len(bars) bars long; tails wrap round to the
    start, so the file loops seamlessly."""
    rng = np.random.default_rng(seed)
    out = np.zeros(samples(len(bars) * seconds_per_bar))
    for i, (chord, melody) in enumerate(bars):
        start = i * seconds_per_bar
        root, upper = chord[0], chord[1:]
        add_at(out, bass_note(root, 0.30, beat * 2), start, wrap=True)
        for b in voices["accompaniment_beats"]:
            for n in upper:
                add_at(out, celesta_note(n, 0.10), start + b * beat + rng.uniform(0, 0.006), wrap=True)
        if pad:
            add_at(out, pad_chord(upper, pad, seconds_per_bar), start, wrap=True)
        for at_beat, note in melody:
            human = rng.uniform(-0.008, 0.008)
            add_at(out, music_box_note(note, voices["melody_level"]), start + at_beat * beat + human, wrap=True)
    out = reverb(out, 2.2, 0.35, rng, loop=True)
    return normalise(out, -5)


THEME_PHRASE_A = [
    (["C3", "E4", "G4"], [(0, "E5"), (2, "G5")]),
    (["A2", "E4", "A4"], [(0, "A5"), (1, "G5"), (2, "E5")]),
    (["F2", "F4", "A4"], [(0, "F5"), (2, "A5")]),
    (["G2", "D4", "G4"], [(0, "G5"), (1.5, "B5"), (2, "D6")]),
    (["C3", "E4", "G4"], [(0, "E5"), (1, "G5"), (2, "C6")]),
    (["A2", "E4", "A4"], [(0, "B5"), (2, "A5")]),
    (["D3", "F4", "A4"], [(0, "F5"), (1, "E5"), (2, "D5")]),
    (["C3", "E4", "G4"], [(0, "C5"), (1, "E5"), (2, "G5")]),
]
THEME_PHRASE_B = [
    (["F2", "F4", "A4"], [(0, "A5"), (1, "C6"), (2, "A5")]),
    (["G2", "D4", "G4"], [(0, "G5"), (2, "D5")]),
    (["E2", "E4", "G4"], [(0, "E5"), (1, "G5"), (2, "B5")]),
    (["A2", "E4", "A4"], [(0, "A5"), (2, "C6")]),
    (["D3", "F4", "A4"], [(0, "F5"), (1, "A5"), (2, "D6")]),
    (["G2", "D4", "G4"], [(0, "C6"), (1, "B5"), (2, "A5")]),
    (["C3", "E4", "G4"], [(0, "G5"), (2, "E5")]),
    (["G2", "D4", "F4"], [(0, "D5"), (1, "F5"), (2, "B4")]),
]
# The last phrase repeats the first an octave's sparkle higher and ends on the dominant, leading back in.
THEME_PHRASE_A2 = THEME_PHRASE_A[:6] + [
    (["D3", "F4", "A4"], [(0, "F5"), (0.5, "A5"), (1, "D6"), (2, "C6")]),
    (["G2", "D4", "F4"], [(0, "B5"), (1, "G5"), (2, "D5")]),
]

TOWER_BARS = [
    (["A2", "C4", "E4"], [(0, "E5"), (2, "A5")]),
    (["F2", "C4", "A4"], [(0, "C6")]),
    (["C3", "E4", "G4"], [(0, "B5"), (2, "G5")]),
    (["G2", "D4", "B4"], [(0, "D6")]),
    (["A2", "C4", "E4"], [(0, "C6"), (2, "B5")]),
    (["F2", "C4", "A4"], [(0, "A5"), (2, "F5")]),
    (["D3", "F4", "A4"], [(0, "E5"), (2, "D5")]),
    (["E2", "E4", "G#4"], [(0, "E5")]),
    (["A2", "C4", "E4"], [(0, "A5"), (1, "B5"), (2, "C6")]),
    (["F2", "C4", "A4"], [(0, "F6"), (2, "E6")]),
    (["C3", "E4", "G4"], [(0, "E6"), (2, "D6")]),
    (["G2", "D4", "B4"], [(0, "B5"), (2, "G5")]),
    (["F2", "C4", "A4"], [(0, "A5"), (2, "C6")]),
    (["D3", "F4", "A4"], [(0, "B5"), (2, "A5")]),
    (["E2", "D4", "G#4"], [(0, "G#5")]),
    (["E2", "D4", "G#4"], [(1, "B5"), (2, "E5")]),
]


def theme():
    """A music-box waltz in C: 24 bars at 90 beats a minute, 48 seconds."""
    beat = 60 / 90
    bars = THEME_PHRASE_A + THEME_PHRASE_B + THEME_PHRASE_A2
    return render_loop(bars, beat, 3 * beat, {"accompaniment_beats": (1, 2), "melody_level": 0.42}, 10)


def tower():
    """The night variation: A minor, slower and sparser over a soft pad, 16 bars at 63 beats a minute."""
    beat = 60 / 63
    return render_loop(TOWER_BARS, beat, 3 * beat, {"accompaniment_beats": (1,), "melody_level": 0.38}, 11,
                       pad=0.05)


MUSIC = {"theme": theme, "tower": tower}


# [SECTION] Writing

def report(name, x):
    peak = 20 * np.log10(max(1e-9, np.max(np.abs(x))))
    rms = 20 * np.log10(max(1e-9, np.sqrt(np.mean(x ** 2))))
    print(f"{name}: {len(x) / RATE:.2f} s, peak {peak:.1f} dBFS, RMS {rms:.1f} dBFS")


def main():
    only = set(sys.argv[1:])
    for folder in ("sfx", "music"):
        os.makedirs(os.path.join(DATA, folder), exist_ok=True)
    for name, make in EFFECTS.items():
        if not only or name in only:
            sound = make()
            write_wav(os.path.join(DATA, "sfx", name + ".wav"), sound)
            report(f"sfx/{name}.wav", sound)
    for name, make in MUSIC.items():
        if not only or name in only:
            # Music plays under speech and effects: a quiet mix, its loudest notes well below full scale.
            loop = make() * 0.7
            write_ogg(os.path.join(DATA, "music", name + ".ogg"), loop)
            report(f"music/{name}.ogg", loop)


if __name__ == "__main__":
    main()
