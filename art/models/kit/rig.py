"""Motions for Part.part(), and the breaking-up that every model gets without asking.

Each takes `during`, the clips in which it acts, or is tied to one clip by its nature. Looping motions make a whole
number of cycles in a clip.
"""

import math
import random

import numpy as np

import palette
from models.kit.parts import Part, matte, glow, place

X, Y, Z = np.eye(3)
STILL = place()
REST_FACING = 45


def _acts(pose, during):
    return during is None or pose.clip in during.split()


def _wave(pose, cycles, phase):
    return math.sin(math.tau * (pose.time * cycles + phase))


def aim(pose):
    """Turns a tower's head to the facing, while its base stays put."""
    return place(turn=REST_FACING - pose.facing)


def swing(degrees, axis=Y, phase=0, cycles=1, during="move"):
    return lambda pose: place(turn=axis * degrees * _wave(pose, cycles, phase)) if _acts(pose, during) else STILL


def glance(degrees=50):
    """Turns a head round towards the camera while its body walks away up the screen, so that the face still shows:
    over the left shoulder when going up to the left, over the right going up to the right."""
    def motion(pose):
        away = pose.facing % 360 - 270
        if abs(away) >= 90:
            return STILL
        return place(turn=Z * (degrees if away < 0 else -degrees))
    return motion


def bob(distance, axis=Z, phase=0, cycles=1, during="move"):
    return lambda pose: place(at=axis * distance * _wave(pose, cycles, phase)) if _acts(pose, during) else STILL


def spin(degrees, axis=Z, during=None):
    """For a seamless loop, `degrees` is a multiple of the angle after which the part looks the same."""
    return lambda pose: place(turn=axis * degrees * pose.time) if _acts(pose, during) else STILL


def lift(degrees, axis=Y, phase=0):
    """Bends a joint only in the half of the stride in which a leg with swing(phase=phase) comes forward."""
    return lambda pose: place(turn=axis * degrees * max(0, -_wave(pose, 1, phase + 0.25)) * (pose.clip == "move"))


def keyed(during, at=None, turn=None, scale=None):
    """Moves through {time: value} keys. The part is hidden while its scale is 0."""
    def value(keys, time):
        values = np.array(list(keys.values()), float)
        if values.ndim == 1:
            return np.interp(time, list(keys), values)
        return np.array([np.interp(time, list(keys), column) for column in values.T])

    def motion(pose):
        if not _acts(pose, during):
            return STILL
        tracks = {"at": at, "turn": turn, "scale": scale}
        where = {name: value(keys, pose.time) for name, keys in tracks.items() if keys}
        return place(**where) if np.min(where.get("scale", 1)) > 0.01 else None
    return motion


def only(during):
    return lambda pose: STILL if _acts(pose, during) else None


def recoil(distance, axis=X):
    """The shot leaves in the first frame of "fire"."""
    return keyed("fire", at={0: -axis * distance * 0.5, 0.17: -axis * distance, 0.85: axis * 0})


def kick(degrees):
    return keyed("fire", turn={0: -Y * degrees * 0.4, 0.17: -Y * degrees, 0.85: Y * 0})


def strike(degrees):
    """Winds an arm up and brings it down, half way through "fire"."""
    return keyed("fire", turn={0: Y * 0, 0.33: -Y * degrees, 0.5: Y * degrees * 0.15, 1: Y * 0})


def walk(height=1.6, sway=4):
    """The motions of a walker's trunk: it breathes at rest, bounces on the move and leans into a blow."""
    return (bob(height, cycles=2, phase=0.25), swing(sway, X, phase=0.25), bob(0.8, during="idle"),
            keyed("fire", turn={0: Y * 0, 0.33: Y * -9, 0.5: Y * 14, 1: Y * 0}))


def break_up(pieces, time):
    """The pieces `time` (0 to 1) into their end: a flash and smoke, and they fly apart, land and dwindle."""
    rng = random.Random(len(pieces))
    clouds = [piece.points() for piece in pieces]
    whole = np.concatenate(clouds)
    heart, size = (whole.min(axis=0) + whole.max(axis=0)) / 2, np.ptp(whole, axis=0).max()
    flight = min(1, 0.1 + time * 1.45)
    debris = []
    for piece, cloud in zip(pieces, clouds):
        centre, extent = cloud.mean(axis=0), np.ptp(cloud, axis=0).max()
        bearing = math.atan2(*(centre - heart)[1::-1]) + rng.uniform(-0.9, 0.9)
        reach, leap = size * rng.uniform(0.1, 0.42), size * rng.uniform(0.15, 0.45)
        tumble = np.array([rng.uniform(-170, 170) for _ in range(3)])
        is_lost_in_smoke = extent < size * 0.09 or rng.random() < 0.25
        if is_lost_in_smoke and time > 0.2:
            continue
        position = centre + reach * flight * np.array([math.cos(bearing), math.sin(bearing), 0])
        position[2] = centre[2] * (1 - flight ** 2) + 2 * flight + leap * 4 * flight * (1 - flight)
        scale = np.interp(time, [0, 0.3, 0.7, 1], [1, 0.72, 0.55, 0.1])
        debris.append(piece.moved(place(position, tumble * flight, scale) @ place(-centre)))
    return debris + _blast(heart, size, time, rng)


def _blast(heart, size, time, rng):
    blast = Part()
    radius = size * np.interp(time, [0, 0.13, 0.35, 0.8], [0.13, 0.18, 0.19, 0])
    paints = ([glow(palette.SPARK), glow(palette.ORANGE_LIGHT)] if time < 0.1 else
              [glow(palette.ORANGE_LIGHT), glow(palette.FIRE)] if time < 0.2 else [matte(palette.STONE_LIGHT)])
    for index in range(7 if radius > 0.5 else 0):
        drift = np.array([rng.uniform(-1, 1) for _ in range(3)]) * size * (0.14 + 0.1 * time)
        blast.ball(radius * rng.uniform(0.6, 1), paints[index % len(paints)], at=heart + drift + Z * size * time * 0.4)
    return blast.pieces()
