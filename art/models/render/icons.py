"""Icons: each model from close by, cut out, and as large as fits a square."""

import numpy as np

from models.kit.parts import Pose, place
from models.render import sprites, studio

SIZE = 128
FILL = 0.93
PITCH = 20
POSE = Pose("idle", 0, 40)


def render(models):
    """Turns {name: pieces} into {name: image}."""
    frames = sprites.render_frames({name: _fitted(pieces) for name, pieces in models.items()}, shadow=False, outline=2,
                                   pitch=PITCH, samples=24)

    def square(frame):
        left, top = (frame.width - SIZE) // 2, (frame.height - SIZE) // 2
        return frame.crop((left, top, left + SIZE, top + SIZE))
    return {name: square(frame) for name, frame in frames.items()}


def _fitted(pieces):
    outline = studio.project(np.concatenate([piece.points() for piece in pieces]), PITCH)
    low, high = outline.min(axis=0), outline.max(axis=0)
    matrix = place(scale=SIZE * FILL / (high - low).max()) @ place(-studio.on_ground(*(low + high) / 2, PITCH))
    return [piece.moved(matrix) for piece in pieces]
