"""Sets a sound's loudness, writes it as mp3, and measures what a decoder then makes of the file."""

import subprocess
import tempfile
from pathlib import Path
from typing import NamedTuple, Optional

import numpy as np
from scipy import ndimage, signal
from scipy.io import wavfile

from audio.synth import RATE

LIMITER_CEILING_DB = -2.5
HIGHEST_PEAK_DB = -1
# An effect starts over this long, which a struck sound still hears as sharp, but without the click of a step.
ONSET_SECONDS = .004
LOUDNESS_TOLERANCE = 1
# A loop is encoded with this much of its other end on either side, which the file tells the decoder to drop. So the
# encoder never sees an edge, and the decoded ends meet.
LOOP_MARGIN = 2304

# The K-weighting of ITU-R BS.1770, at our rate.
_WEIGHTING = [[1.530841, -2.650980, 1.169079, 1, -1.663655, 0.712595], [1, -2, 1, 1, -1.989170, 0.989199]]


class Measurement(NamedTuple):
    """`seam` is the kink where a loop's ends meet, as a share of the sharpest in the 0.1 s around it."""

    seconds: float
    loudness: float
    peak: float
    seam: Optional[float]


def _power(sound, window):
    weighted = signal.sosfilt(_WEIGHTING, sound.reshape(len(sound), -1), axis=0)
    count = round(window * RATE)
    # A mono sound is heard from both loudspeakers.
    energy = np.cumsum(np.pad(2 * (weighted ** 2).mean(axis=1), count))
    return (energy[count:] - energy[:-count])[::441] / count


def _lufs(power):
    return 10 * np.log10(power) - .691


def overall_loudness(sound):
    """For music: the gated mean, in LUFS."""
    power = _power(sound, .4)
    power = power[power > 1e-9]
    return _lufs(power[power > power.mean() / 10].mean())


def loudest_moment(sound):
    """For effects: the loudest fifth of a second, in LUFS."""
    return _lufs(_power(sound, .2).max())


def amplify(sound, decibels):
    return sound * 10 ** (decibels / 20)


def _limit(sound):
    peaks = np.abs(sound.reshape(len(sound), -1)).max(axis=1)
    gain = np.minimum(1, amplify(1, LIMITER_CEILING_DB) / np.maximum(peaks, 1e-9))
    gain = ndimage.uniform_filter1d(ndimage.minimum_filter1d(gain, 441, mode="wrap"), 441, mode="wrap")
    return (sound.T * gain).T


def trim(sound):
    """Drops the offset and the silence at a sound's end, and softens both its edges."""
    peaks = np.abs(sound.reshape(len(sound), -1)).max(axis=1)
    count = np.flatnonzero(peaks > peaks.max() / 700)[-1] + 1
    rise = np.sin(np.minimum(np.arange(count) / (ONSET_SECONDS * RATE), 1) * np.pi / 2) ** 2
    edges = rise * np.interp(np.arange(count), (count - min(count // 4, 2000), count), (1, 0))
    # The offset is taken as the edges weigh it, so that the softened sound is the one centred.
    offset = (sound[:count].T * edges).sum(axis=-1) / edges.sum()
    return ((sound[:count] - offset).T * edges).T


def write(path, sound, loudness, meter, loops):
    """Writes the mp3, and fails unless it decodes at that loudness, unclipped and, for a loop, seamless."""
    sound = sound - sound.mean(axis=0) * loops
    for _ in range(4):
        sound = _limit(amplify(sound, loudness - meter(sound)))
    _encode(path, sound, loops)
    found = measure(path, meter, loops)
    if found.peak > HIGHEST_PEAK_DB or abs(found.loudness - loudness) > LOUDNESS_TOLERANCE:
        raise ValueError(f"{path.name} should be {loudness} LUFS with room to spare, but is {found}")
    if loops and (round(found.seconds * RATE) != len(sound) or found.seam > 1):
        raise ValueError(f"The ends of {path.name} do not meet: {found}")


def measure(path, meter, loops):
    sound = decode(path)
    seam = None
    if loops:
        reach = RATE // 20
        kinks = np.abs(np.diff(np.concatenate((sound[-reach:], sound[:reach])), 2, axis=0)).max(axis=1)
        at_join = [reach - 2, reach - 1]
        seam = kinks[at_join].max() / np.delete(kinks, at_join).max()
    return Measurement(len(sound) / RATE, meter(sound), 20 * np.log10(np.abs(sound).max()), seam)


def decode(path):
    """Through mpg123, the decoder that SDL2_mixer uses."""
    raw = subprocess.run(["mpg123", "-q", "-s", "-e", "f32", "--stereo", path], capture_output=True, check=True).stdout
    return np.frombuffer(raw, np.float32).reshape(-1, 2).astype(float)


def _encode(path, sound, loops):
    if loops:
        sound = np.concatenate((sound[-LOOP_MARGIN:], sound, sound[:LOOP_MARGIN]))
    with tempfile.TemporaryDirectory() as folder:
        wave = Path(folder) / "sound.wav"
        wavfile.write(wave, RATE, np.round(sound * 32767).astype(np.int16))
        subprocess.run(["lame", "--quiet", "-V", "4", "--resample", "44.1", "--noreplaygain", wave, path], check=True)
    if loops:
        _hide_margins(path)


def _hide_margins(path):
    """Adds the margins to the encoder delay and padding (twelve bits each) in the file's LAME header."""
    data = bytearray(path.read_bytes())
    header = data.index(b"LAME")
    gaps, checksum = slice(header + 21, header + 24), slice(header + 34, header + 36)
    delay, padding = (gap + LOOP_MARGIN for gap in divmod(int.from_bytes(data[gaps], "big"), 4096))
    if max(delay, padding) >= 4096:
        raise ValueError(f"The margins of {path.name} do not fit its header")
    data[gaps] = (delay * 4096 + padding).to_bytes(3, "big")
    data[checksum] = _crc16(data[:checksum.start]).to_bytes(2, "big")
    path.write_bytes(data)


def _crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = crc >> 1 ^ (0xA001 if crc & 1 else 0)
    return crc
