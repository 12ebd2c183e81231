"""The game's one camera and one light, and the way to Blender."""

import math
import os
import pickle
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

import numpy as np
from PIL import Image

import palette
from models.kit.parts import place
from pipeline import BUILD, runner

BLENDER_SCRIPT = Path(__file__).with_name("blender_scene.py")
SOURCES = [Path(__file__), BLENDER_SCRIPT]

# Looking down by 30 degrees halves the ground's depth: the 2:1 isometric view.
PITCH = 30
TOWARDS_SUN = np.array([-0.58, -0.33, 0.745])
SUN = {"towards": TOWARDS_SUN.tolist(), "strength": 2.7, "colour": (1, 0.94, 0.82), "softness": 0.16}
RIM_LIGHT = {"towards": (0.7, 0.62, 0.3), "strength": 2.0, "colour": (0.8, 0.92, 1), "softness": 0.4}
LIGHT_ABOVE, LIGHT_BELOW = (0.44, 0.51, 0.64), (0.56, 0.52, 0.44)
# Pictures are rendered this many times too large, worked on, and then shrunk.
OVERSAMPLE = 2
FILM_WIDTH = 36


@dataclass(frozen=True)
class Camera:
    """Shows `size` points of the world around `target`, in as many pixels times `zoom`. Without a `lens` (in
    millimetres) it is orthographic; with one, `aperture` (in points) blurs what is nearer or farther than the target.
    """

    size: tuple
    target: tuple = (0, 0, 0)
    pitch: float = PITCH
    zoom: float = 1
    lens: float = 0
    aperture: float = 0

    def describe(self):
        width = self.size[0] / self.zoom
        distance = width * self.lens / FILM_WIDTH if self.lens else 20000
        matrix = place(self.target, (90 - self.pitch, 0, 0)) @ place((0, 0, distance))
        return {"matrix": matrix.tolist(), "width": width, "lens": self.lens, "distance": distance,
                "aperture": self.aperture}


def project(points, pitch=PITCH):
    """Where world points fall on the screen, in points from the world's origin with y up."""
    points, pitch = np.asarray(points, float), math.radians(pitch)
    return np.stack([points[..., 0], points[..., 1] * math.sin(pitch) + points[..., 2] * math.cos(pitch)], axis=-1)


def on_ground(x, y, pitch=PITCH):
    """The point of the ground that is seen at a point of the screen."""
    return np.array([x, y / math.sin(math.radians(pitch)), 0])


def render(pieces, camera, samples=12, rim_light=True, ground=None, haze=None):
    """An RGBA picture, OVERSAMPLE times the camera's size.

    `ground` is (picture, (left, near, width, depth)): what pieces with the "ground" finish show. `haze` is (colour,
    start, end, most): how the air pales things between two distances.
    """
    BUILD.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=BUILD) as folder:
        folder = Path(folder)
        if ground:
            ground[0].save(folder / "ground.png", compress_level=1)
        scene = _describe_pieces(pieces) | {
            "camera": camera.describe(), "size": [side * OVERSAMPLE for side in camera.size], "samples": samples,
            "suns": [SUN, RIM_LIGHT] if rim_light else [SUN], "light_above": LIGHT_ABOVE, "light_below": LIGHT_BELOW,
            "ground": ground and {"picture": str(folder / "ground.png"), "area": ground[1]},
            "haze": haze and dict(zip(("start", "end", "most"), haze[1:]), colour=palette.linear(haze[0])),
            "output": str(folder / "render.png"),
        }
        (folder / "scene.pickle").write_bytes(pickle.dumps(scene))
        _run_blender(folder / "scene.pickle")
        return Image.open(folder / "render.png").convert("RGBA")


def shrink(picture):
    return picture.resize((picture.width // OVERSAMPLE, picture.height // OVERSAMPLE), Image.LANCZOS)


def _describe_pieces(pieces):
    indices = {}
    placed = [(indices.setdefault((piece.shape, piece.paint.finish), len(indices)), palette.linear(piece.paint.colour),
               piece.matrix.tolist()) for piece in pieces]
    meshes = [{"vertices": shape.vertices.tolist(), "faces": shape.faces, "bevel": float(shape.bevel),
               "crease": math.radians(shape.crease), "finish": finish} for shape, finish in indices]
    return {"meshes": meshes, "pieces": placed}


def _run_blender(scene_file):
    command = ["blender", "--background", "--factory-startup", "--threads", str(runner.threads_per_job()),
               "--python-exit-code", "1", "--python", str(BLENDER_SCRIPT), "--", str(scene_file)]
    # Blender takes its library from the first Python on the path, which has to be the system's.
    result = subprocess.run(command, capture_output=True, text=True, env=os.environ | {"PATH": os.defpath})
    if result.returncode:
        raise RuntimeError(f"Blender failed:\n{result.stdout[-2000:]}{result.stderr[-2000:]}")
