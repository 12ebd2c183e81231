"""Plays a score through FluidSynth, one instrument at a time, and balances the instruments by measured loudness."""

import random
import struct
import subprocess
import tempfile
from pathlib import Path

import numpy as np
from scipy import signal

from audio import master
from audio.synth import RATE

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RING_OUT_SECONDS = 4
DRUM_CHANNEL = 9
TICKS_PER_SECOND = 1000
REVERB_SECONDS, REVERB_AMOUNT = 1.6, .26


def perform(score, loops=False):
    """Stereo samples. In a loop, what rings on past the end is laid over the beginning."""
    length = round(score.seconds(score.length) * RATE)
    mixed = np.zeros((length + RING_OUT_SECONDS * RATE, 2))
    for instrument, notes in score.notes.items():
        stem = _synthesise(_midi(score, instrument, notes))[:len(mixed)]
        stem = master.amplify(stem, instrument.level - 24 - master.overall_loudness(stem))
        angle = (instrument.pan + 1) * np.pi / 4
        mixed[:len(stem)] += stem * (np.cos(angle), np.sin(angle))
    mixed = _highpass(mixed + REVERB_AMOUNT * _reverberate(mixed), 35)
    if not loops:
        return master.trim(mixed)
    mixed[:len(mixed) - length] += mixed[length:]
    return mixed[:length]


def _highpass(sound, hertz):
    return signal.sosfilt(signal.butter(2, hertz, "highpass", fs=RATE, output="sos"), sound, axis=0)


def _reverberate(sound):
    times = np.arange(round(REVERB_SECONDS * RATE))[:, None] / RATE
    fading = np.exp(-7 * times / REVERB_SECONDS) * (times > .02)
    hall = np.random.default_rng(1).standard_normal((len(times), 2)) * fading
    hall = signal.sosfilt(signal.butter(1, (250, 4500), "bandpass", fs=RATE, output="sos"), hall, axis=0)
    hall /= np.linalg.norm(hall, axis=0) * 1.6
    return signal.oaconvolve(sound, hall, axes=0)[:len(sound)]


def _midi(score, instrument, notes):
    channel = DRUM_CHANNEL if instrument.program is None else 0
    # Players are never quite even, in time or in touch.
    chance = random.Random(instrument.program or 0)
    events = [(0, bytes((0xC0 | channel, instrument.program or 0)))]
    for note in notes:
        start = score.seconds(note.start) + chance.uniform(0, .008)
        end = score.seconds(note.start + note.length * instrument.legato)
        events += [(start, bytes((0x90 | channel, note.key, note.velocity + chance.randint(-5, 5)))),
                   (end, bytes((0x80 | channel, note.key, 0)))]
    events.append((score.seconds(score.length) + RING_OUT_SECONDS, b"\xff\x2f\x00"))

    track, now = bytearray(), 0
    for seconds, message in sorted(events, key=lambda event: event[0]):
        tick = round(seconds * TICKS_PER_SECOND)
        track += _variable_length(tick - now) + message
        now = tick
    # A file that sets no tempo has two beats a second.
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_SECOND // 2)
    return header + b"MTrk" + struct.pack(">I", len(track)) + track


def _variable_length(number):
    groups = [number & 0x7F]
    while number := number >> 7:
        groups.insert(0, number & 0x7F | 0x80)
    return bytes(groups)


def _synthesise(midi):
    with tempfile.TemporaryDirectory() as folder:
        source, samples = Path(folder) / "part.mid", Path(folder) / "part.raw"
        source.write_bytes(midi)
        subprocess.run(["fluidsynth", "-niq", "-R0", "-C0", "-o", "synth.dynamic-sample-loading=1", "-r", str(RATE),
                        "-O", "float", "-T", "raw", "-F", samples, SOUND_FONT, source], check=True, capture_output=True)
        return np.fromfile(samples, np.float32).reshape(-1, 2).astype(float)
