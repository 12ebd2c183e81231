"""Card portraits: the model from close by, before a painted sunburst in the colour of its card's rarity."""

import xml.etree.ElementTree as ElementTree
from functools import cache

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import palette
from models.kit import shapes
from models.kit.parts import Pose, place
from models.render import sprites, studio
from palette import mix
from pipeline import DATA

SIZE = 256
PITCH = 17
POSE = Pose("idle", 0, 38)
# The share of the picture that the model fills. A card's frame covers the edges.
FILL = 0.86
# It sits this much below the middle, clear of the badges along a card's top.
DROP = 14
# A model taller than this many times its width is shown from the top down to there.
TALLEST = 1.15
# A face is framed alike on every card that shows one: its eyes on this row of the picture, its head this many pixels
# across them.
EYE_LINE, HEAD_WIDTH = 100, 75
# A figure whose knees are known is framed from the knees up instead: its eyes on EYE_LINE and its knees on this row,
# the picture's bottom, so that every hero shows as much of himself, whatever the size of his head.
KNEE_LINE = SIZE
# Nothing of a framed figure comes nearer than this to the picture's top, left or right, where a card's frame would
# cut it; its body may run out of the bottom. A figure too wide or too tall for that is shown smaller, round its eyes.
MARGIN = 8
# Where a framed figure's edge is about as light as the backdrop behind it, so that on a small card the two would run
# together, a cool rim light runs along it on the side away from the sun (screen right and up): this many pixels wide
# inside its outline, and at full strength where the two are equally light, fading out as they differ by RIM_CONTRAST.
RIM_WIDTH, RIM_COLOUR, RIM_FACING, RIM_CONTRAST = 5, "#eef6ff", (0.8, -0.6), 0.25
# The width of the dark outline round a figure, inside which the rim lies.
OUTLINE = 2
CARDS = DATA / "ini/cards/cards.xml"
# By the card's rarity, in the paints of its frame and ground (tin, blue, violet, gold), so that the portrait never
# says another rarity than its frame: (sky, glow, land). The tin's sky is cool and darkens to its edges, and its glow
# is a pale slate, not white, so that white and silver figures stand out from it.
BACKDROPS = (
    (mix(mix(palette.TIN, palette.TIN_DARK, .7), palette.BLUE, .12), "#c8d3de",
     mix(palette.TIN_DARK, palette.IRON, .3)),
    ("#2f8fdc", "#dcf8ff", mix(palette.BLUE, palette.VIOLET_DARK, .45)),
    ("#5a3fb0", "#ffc9d8", "#54468c"),
    (mix(palette.BRASS, palette.ORANGE, .35), "#fff6c8", palette.BRASS_DARK),
)


@cache
def _rarities():
    return {card.get("name"): int(card.get("rarity", 0)) for card in ElementTree.parse(CARDS).getroot().iter()
            if card.get("rarity") is not None}


def backdrop(name):
    """The backdrop of the named model's portrait: that of its card's rarity, or of a common card."""
    return BACKDROPS[_rarities().get(name, 0)]


def render(pieces, backdrop, drop=DROP, face=None, shadow=None, knees=None):
    """`drop`, `face` and `knees` place the figure as placement() says; what stands higher than `shadow` casts
    none."""
    zoom, foot = placement(pieces, drop, face, knees)
    figure = sprites.render_frames({"": [piece.moved(place(scale=zoom)) for piece in pieces]},
                                   True if shadow is None else shadow * zoom, outline=OUTLINE, pitch=PITCH,
                                   samples=32)[""]
    foot = np.round(foot).astype(int)
    picture = _paint_backdrop(*backdrop, horizon=min(foot[1] - 34, SIZE * 0.76))
    left, top = figure.width // 2 - foot[0], figure.height // 2 - foot[1]
    figure = figure.crop((left, top, left + SIZE, top + SIZE))
    picture.alpha_composite(rim_lit(figure, picture) if face else figure)
    return picture.convert("RGB")


def rim_lit(figure, ground):
    """The figure with a rim light along its edges that face RIM_FACING, where they are about as light as the ground
    behind them (see RIM_WIDTH). Its shadow, which is not opaque, is not lit."""
    pixels = np.array(figure, float)
    body = Image.fromarray(np.where(pixels[..., 3] >= 254, 255, 0).astype(np.uint8))

    def inside(depth):
        return np.array(body.filter(ImageFilter.MinFilter(2 * depth + 1))) > 127

    edge = inside(OUTLINE) & ~inside(OUTLINE + RIM_WIDTH)
    # The way out of the figure at its edge, from the slope of its softened silhouette.
    slope_y, slope_x = np.gradient(np.array(body.filter(ImageFilter.GaussianBlur(4)), float))
    outward = -np.stack([slope_x, slope_y], axis=-1) / (np.hypot(slope_x, slope_y)[..., None] + 1e-6)
    facing = np.clip(outward @ np.array(RIM_FACING), 0, 1)
    behind = np.array(ground.convert("RGB"), float)
    alike = np.clip(1 - np.abs(_lightness(pixels[..., :3]) - _lightness(behind)) / RIM_CONTRAST, 0, 1)
    amount = Image.fromarray(np.round(edge * facing * alike * 255).astype(np.uint8))
    amount = np.array(amount.filter(ImageFilter.GaussianBlur(0.8)), float)[..., None] / 255 * (pixels[..., 3:] >= 254)
    pixels[..., :3] += (palette.rgb(RIM_COLOUR) - pixels[..., :3]) * amount
    return Image.fromarray(np.round(pixels).astype(np.uint8), "RGBA")


def _lightness(rgb):
    return rgb @ np.array((0.2126, 0.7152, 0.0722)) / 255


def placement(pieces, drop=DROP, face=None, knees=None):
    """How many times the figure is enlarged, and the point of the picture (x right, y down) where its origin falls.
    A figure with a `face`, the pieces of its head and its eyes, is framed by it: its eyes on EYE_LINE and its head in
    the middle, HEAD_WIDTH across them, or, where its `knees` are given, as big as puts them on KNEE_LINE. Another is
    shown whole, `drop` below the middle."""
    if face:
        head, eyes = face
        eye = studio.project(np.mean(eyes, axis=0), PITCH)
        left, right = _across(skull(head, eye[1]), eye[1])
        zoom = HEAD_WIDTH / (right - left)
        if knees:
            zoom = (KNEE_LINE - EYE_LINE) / (eye[1] - studio.project(np.mean(knees, axis=0), PITCH)[1])
        foot = np.array((SIZE / 2 - (left + right) / 2 * zoom, EYE_LINE + eye[1] * zoom))
        return _within_margin(pieces, zoom, foot)
    outline = studio.project(np.concatenate([piece.points() for piece in pieces]), PITCH)
    low, high = outline.min(axis=0), outline.max(axis=0)
    low[1] = max(low[1], high[1] - (high[0] - low[0]) * TALLEST)
    zoom = SIZE * FILL / (high - low).max()
    return zoom, SIZE / 2 + (low + high) / 2 * zoom * (-1, 1) + (0, drop)


def _within_margin(pieces, zoom, foot):
    """The zoom and foot moved aside and then shrunk round the eyes, as little as it takes, until no point of the
    figure that shows above the picture's bottom comes within MARGIN of its other three edges. What shrinks brings up
    more of the body from below, so it is measured again until nothing more needs to give."""
    outline = studio.project(np.concatenate([piece.points() for piece in pieces]), PITCH) * (1, -1)
    eyes = np.array((SIZE / 2, EYE_LINE))
    for _ in range(12):
        shown = foot + outline * zoom
        shown = shown[shown[:, 1] < SIZE]
        left, right, top = shown[:, 0].min(), shown[:, 0].max(), shown[:, 1].min()
        # Aside first, by no more than it takes, or to the middle where the figure is wider than the room.
        room = SIZE - 2 * MARGIN
        aside = (MARGIN + room / 2 - (left + right) / 2 if right - left > room else
                 max(MARGIN - left, 0) - max(right - (SIZE - MARGIN), 0))
        foot, eyes = foot + (aside, 0), eyes + (aside, 0)
        shrink = min(1, room / (right - left), (eyes[1] - MARGIN) / max(eyes[1] - top, 1e-9))
        zoom, foot = zoom * shrink, eyes + (foot - eyes) * shrink
        if shrink > 0.999 and abs(aside) < 0.1:
            break
    return zoom, foot


def skull(head, height):
    """The piece that gives the head its width across the given height: the widest there of its balls and domes,
    a helmet's shell or a hood where it has one, pigtails, horns and hats aside."""
    rounds = [piece for piece in head if piece.shape is shapes.sphere() or piece.shape is shapes.sphere(0)]
    return max(rounds, key=lambda piece: np.ptp(_across(piece, height)))


def _across(piece, height):
    """Where the outline of a rounded piece on the screen, in points with y up, crosses the given height: its left
    and right ends, or (0, 0) where it does not reach so high or so low."""
    points = studio.project(piece.points(), PITCH)
    below, above = points[points[:, 1] <= height], points[points[:, 1] >= height]
    if not len(below) or not len(above):
        return 0, 0
    (x0, y0), (x1, y1) = below[:, None].T, above[None, :].T
    level = y1 == y0
    crossings = x0 + (x1 - x0) * np.where(level, 0, (height - y0) / np.where(level, 1, y1 - y0))
    return crossings.min(), crossings.max()


def _paint_backdrop(sky, glow, land, horizon):
    side = SIZE * 2
    y, x = np.mgrid[:side, :side] / side - np.array([0.44, 0.5])[:, None, None]
    distance = np.hypot(x, y)
    rays = np.clip(np.sin(np.arctan2(y, x) * 12) * 12, -1, 1)
    light = np.clip(1.2 - distance * 1.9 + rays * 0.07, 0, 1)[..., None]
    picture = Image.fromarray((palette.rgb(sky) * (1 - light) + palette.rgb(glow) * light).astype(np.uint8))
    pen = ImageDraw.Draw(picture)
    for centre, rise, width, haze in ((0.05, 52, 0.42, 0.62), (0.98, 70, 0.4, 0.62), (0.8, 22, 0.5, 0.4)):
        pen.ellipse([(centre - width) * side, horizon * 2 - rise, (centre + width) * side, side * 1.4],
                    palette.mix(land, palette.mix(sky, glow, 0.5), haze))
    for step in range(16):
        inset = step / 16
        pen.ellipse([side * (inset * 0.8 - 0.5), horizon * 2 + inset * 30, side * (1.5 - inset * 0.8),
                     side * (1.5 - inset * 0.55)], palette.mix(land, glow, inset * 0.4))
    return picture.filter(ImageFilter.GaussianBlur(1.5)).resize((SIZE, SIZE), Image.LANCZOS).convert("RGBA")
