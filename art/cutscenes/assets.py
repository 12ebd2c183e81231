"""Each level file here is a backdrop. Each speaker is a module whose build() returns a Puppet."""

from functools import partial
from pathlib import Path

import palette
from cutscenes import acting, digger, gorilla, gunner, ironhand, teslafist
from figures import puppet
from maps import assets as map_assets
from models.kit import fittings, parts, shapes
from models.units import bosses, raiders
from models.render import sprites, studio
from pipeline import BUILD, DATA, Job, skeletons
from title import vista

# Larger than the screen, for wide windows and for the ground to shake.
CAMERA = studio.Camera((1840, 810), target=(683, 450, 72), pitch=10.5, zoom=2.15, lens=26, aperture=3.2)
SPEAKERS = {"ironhand": ironhand, "gunner": gunner, "gorilla": gorilla, "digger": digger,
            "teslafist": teslafist}


def jobs():
    for stage in sorted(Path(__file__).parent.glob("*.xml")):
        inputs = [Path(__file__), Path(vista.__file__), stage, *map_assets.SOURCES]
        for name, path, samples in ((stage.stem, DATA / f"images/cutscenes/{stage.stem}.jpg", 10),
                                    (f"{stage.stem}.draft", BUILD / f"{stage.stem}.draft.jpg", 1)):
            yield Job(name, inputs, [path], partial(vista.paint, stage, CAMERA, path, samples))
    for name, speaker in SPEAKERS.items():
        modules = (speaker, acting, puppet, skeletons, sprites, fittings, parts, shapes, palette, bosses, raiders)
        path = DATA / f"animations/speakers/{name}.json"
        yield Job(f"speaker_{name}", [*studio.SOURCES, *(Path(module.__file__) for module in modules)],
                  skeletons.skeleton_files(path), lambda speaker=speaker, path=path: speaker.build().write(path, 2.5))
