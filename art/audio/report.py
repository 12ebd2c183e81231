"""Measures the finished files and draws their spectrograms, for us to look over."""

import numpy as np
from PIL import Image, ImageOps
from scipy import signal

import palette
from audio import master
from audio.synth import RATE
from pipeline import BUILD, contact

FIGURES = BUILD / "audio.txt"
PICTURE = BUILD / "spectrograms.png"


def write(tracks):
    lines, pictures = [f"{'':24} seconds    LUFS  peak dB  seam"], {}
    for track in tracks:
        found = master.measure(track.path, track.meter, track.loops)
        seam = f"{found.seam:.2f}" if track.loops else ""
        lines.append(f"{track.path.stem:24} {found.seconds:7.2f} {found.loudness:7.1f} {found.peak:8.1f}  {seam}")
        pictures[track.path.stem] = _spectrogram(master.decode(track.path).mean(axis=1), found.seconds)
    FIGURES.write_text("\n".join(lines) + "\n")
    contact.write(PICTURE.stem, pictures, palette.IRON, contact.WIDTH)


def _spectrogram(sound, seconds):
    hertz, _, spectrum = signal.stft(sound, RATE, nperseg=4096 if seconds > 10 else 512)
    rows = np.abs(spectrum)[np.searchsorted(hertz, np.geomspace(14000, 50, 110))]
    brightness = np.clip(1 + np.log10(rows / rows.max() + 1e-9) / 3, 0, 1)
    picture = Image.fromarray((brightness * 255).astype(np.uint8)).resize((min(round(seconds * 110) + 8, 1760), 110))
    return ImageOps.colorize(picture, palette.INK, palette.SPARK, palette.VIOLET)
