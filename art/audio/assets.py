"""Sound effects and music."""

from functools import partial
from pathlib import Path
from typing import Callable, NamedTuple

from audio import band, effects, master, music, report, synth
from pipeline import DATA, ROOT, Job

FOLDER = Path(__file__).parent
GUIDE = ROOT / "docs" / "sounds.md"
MUSIC_LOUDNESS, JINGLE_LOUDNESS = -23, -18
SOFT_EDGE_HERTZ = 8500


class Track(NamedTuple):
    path: Path
    make: Callable
    loudness: int
    meter: Callable
    loops: bool

    def write(self):
        master.write(self.path, self.make(), self.loudness, self.meter, self.loops)


def _make_effect(effect):
    synth.reseed(effect.name)
    sound = effect.make()
    return sound if effect.loops else master.trim(synth.muffle(sound, SOFT_EDGE_HERTZ))


def _piece(name, compose, loudness, loops):
    return Track(DATA / "audio" / "music" / f"{name}.mp3", lambda: band.perform(compose(), loops), loudness,
                 master.overall_loudness, loops)


def _write_all(tracks):
    for track in tracks:
        track.write()


def _write_guide():
    lines = [(FOLDER / "guide.md").read_text().rstrip()]
    for family, members in effects.FAMILIES.items():
        lines += ["", f"### {family}", "| name | for | LUFS |", "|---|---|---|"]
        lines += [f"| `{effect.name}` | {effect.use} | {effect.loudness} |" for effect in members]
    GUIDE.write_text("\n".join(lines) + "\n")


def jobs():
    shared = [FOLDER / f"{name}.py" for name in ("assets", "band", "master", "music", "score", "synth")]
    recipes = FOLDER / "effects.py"
    pieces = [*(_piece(name, compose, MUSIC_LOUDNESS, True) for name, compose in music.LOOPS.items()),
              *(_piece(name, compose, JINGLE_LOUDNESS, False) for name, compose in music.JINGLES.items())]
    families = {family.lower(): [Track(DATA / "audio" / "sound" / f"{effect.name}.mp3", partial(_make_effect, effect),
                                       effect.loudness, master.loudest_moment, effect.loops) for effect in members]
                for family, members in effects.FAMILIES.items()}
    everything = pieces + [track for tracks in families.values() for track in tracks]
    return [
        *(Job(f"music_{piece.path.stem}", shared, [piece.path], piece.write) for piece in pieces),
        *(Job(f"sound_{family}", [*shared, recipes], [track.path for track in tracks], partial(_write_all, tracks))
          for family, tracks in families.items()),
        Job("sound_guide", [FOLDER / "guide.md", recipes], [GUIDE], _write_guide),
        Job("report", [track.path for track in everything], [report.FIGURES, report.PICTURE],
            partial(report.write, everything)),
    ]
