"""Our notation, and the arranger that turns it into notes. Time is counted in eighth notes.

A melody is "C5:2 E5 r:1 | ...": a pitch or a rest, with its length (1 if left out), and bar lines that are checked.
Chords are "C | F G7 | ...": the chords of a bar share it equally.
A pattern is one bar of equal steps, played on whichever chord sounds: "1", "3", "5" and "8" are its root, third, fifth
and octave, "9" the third above that, "v" the fifth below, "C" all of it; "-" holds and "." rests. A drum's pattern has
"X", "x" and "o" for a hard, plain and soft stroke.
"""

import re
from dataclasses import dataclass, field
from typing import NamedTuple

_STEPS = dict(C=0, D=2, E=4, F=5, G=7, A=9, B=11)
_CHORD_KINDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
                "sus": (0, 5, 7), "dim": (0, 3, 6)}
_STROKES = {"X": 108, "x": 86, "o": 58}


class Note(NamedTuple):
    start: float
    length: float
    key: int
    velocity: int


class Instrument(NamedTuple):
    """A General MIDI program (None for drums), its level in dB, and its place from left (-1) to right (1)."""

    program: object
    level: float = 0
    pan: float = 0
    legato: float = .92


def _split_step(text):
    letter, accidental, rest = re.fullmatch(r"([A-G])([#b]?)(.*)", text).groups()
    return _STEPS[letter] + {"#": 1, "b": -1, "": 0}[accidental], rest


def key_of(pitch):
    step, octave = _split_step(pitch)
    return step + 12 * (int(octave) + 1)


def read_melody(text, bar=None):
    notes, time = [], 0
    for number, measure in enumerate(text.split("|"), 1):
        for word in measure.split():
            pitches, _, length = word.partition(":")
            length = float(length or 1)
            if pitches != "r":
                notes += [Note(time, length, key_of(pitch), 92) for pitch in pitches.split("+")]
            time += length
        if bar and abs(time - number * bar) > 1e-6:
            raise ValueError(f"The bar '{measure.strip()}' is not {bar} eighths long")
    return notes


@dataclass(frozen=True)
class Theme:
    chords: str
    melody: str
    bar: int = 8

    @property
    def bars(self):
        return self.chords.count("|") + 1

    def chord_at(self, time):
        """The chord's steps above C, root first."""
        names = self.chords.split("|")[int(time // self.bar)].split()
        root, kind = _split_step(names[int(time % self.bar / self.bar * len(names))])
        return [root + interval for interval in _CHORD_KINDS[kind]]


# A part is a function from a theme to (instrument, notes).

def lead(instrument, octave=0):
    """The melody, leaning on its downbeats and high notes."""
    def play(theme):
        notes = read_melody(theme.melody, theme.bar)
        middle = sum(note.key for note in notes) / len(notes)
        return instrument, [note._replace(key=note.key + 12 * octave, velocity=round(
            88 + 7 * (note.start % theme.bar == 0) - 6 * (note.length < 2) + .8 * (note.key - middle)))
                            for note in notes]
    return play


def second(instrument, octave=0):
    """A voice under the melody's longer notes: the nearest chord tone that is at least a third lower."""
    def play(theme):
        def below(note):
            steps = {step % 12 for step in theme.chord_at(note.start)}
            return next(key for key in range(note.key - 3, 0, -1) if key % 12 in steps)
        return instrument, [note._replace(key=below(note) + 12 * octave, velocity=78)
                            for note in read_melody(theme.melody, theme.bar) if note.length >= 2]
    return play


def _steps_of(pattern, theme, bars):
    step = theme.bar / len(pattern)
    for bar in bars:
        for match in re.finditer(r"[^.-]-*", pattern):
            yield bar * theme.bar + match.start() * step, len(match[0]) * step, match[0][0]


def figure(instrument, pattern, lowest):
    """An accompaniment. Roots and whole chords keep to the octave above the pitch `lowest`, so they move little."""
    floor = key_of(lowest)

    def play(theme):
        notes = []
        for start, length, sign in _steps_of(pattern, theme, range(theme.bars)):
            chord = theme.chord_at(start)
            root = floor + (chord[0] - floor) % 12
            third, fifth = chord[1] - chord[0], chord[2] - chord[0]
            keys = ([floor + (step - floor) % 12 for step in chord] if sign == "C" else
                    [root + {"1": 0, "3": third, "5": fifth, "8": 12, "9": 12 + third, "v": fifth - 12}[sign]])
            notes += [Note(start, length, key, 86 if start % (theme.bar / 2) == 0 else 75) for key in keys]
        return instrument, notes
    return play


def drum(instrument, key, pattern, fill=None):
    """The pattern in every bar, but `fill` in the theme's last."""
    def play(theme):
        steps = [*_steps_of(pattern, theme, range(theme.bars - 1)),
                 *_steps_of(fill or pattern, theme, [theme.bars - 1])]
        return instrument, [Note(start, length, key, _STROKES[sign]) for start, length, sign in steps]
    return play


def opening_stroke(instrument, key):
    return lambda theme: (instrument, [Note(0, 4, key, 80)])


@dataclass
class Score:
    """A whole piece. The tempo is in quarter notes a minute."""

    tempo: float
    length: float = 0
    notes: dict = field(default_factory=dict)

    def add(self, theme, *parts):
        """Appends a section: the theme, played by these parts."""
        for instrument, notes in (part(theme) for part in parts):
            self.notes.setdefault(instrument, []).extend(note._replace(start=note.start + self.length)
                                                         for note in notes)
        self.length += theme.bars * theme.bar
        return self

    def seconds(self, eighths):
        return eighths * 30 / self.tempo


def written_out(tempo, lines):
    """A short piece from {instrument: melody}, where "C4+E4" sounds two pitches at once."""
    notes = {instrument: read_melody(text) for instrument, text in lines.items()}
    return Score(tempo, max(note.start + note.length for line in notes.values() for note in line), notes)
