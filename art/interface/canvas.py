"""Paints shapes in the kit's manner, enamel on pressed tin lit from the upper left, and renders them through SVG."""

import io
import subprocess
from contextlib import contextmanager
from typing import NamedTuple

from PIL import Image

import palette as p
from interface.geometry import disc, move, oval, polygons, turn, union
from palette import mix


class Paint(NamedTuple):
    """One enamel, as it looks in the light, face on and in the shade."""

    light: str
    mid: str
    dark: str

    @property
    def edge(self):
        return mix(self.dark, p.INK, .6)


def enamel(colour, shade=p.INK):
    return Paint(mix(colour, p.WHITE, .42), colour, mix(colour, shade, .42))


TEAL = Paint(p.TEAL_LIGHT, p.TEAL, p.TEAL_DARK)
ORANGE = Paint(p.ORANGE_LIGHT, p.ORANGE, p.ORANGE_DARK)
VIOLET = Paint(p.VIOLET_LIGHT, mix(p.VIOLET, p.VIOLET_LIGHT, .25), mix(p.VIOLET_DARK, p.VIOLET, .25))
TIN = Paint(p.TIN_LIGHT, p.TIN, p.TIN_DARK)
STEEL = Paint(p.WHITE, mix(p.TIN_LIGHT, p.TIN, .4), p.TIN_DARK)
BRASS = Paint(p.BRASS_LIGHT, p.BRASS, p.BRASS_DARK)
GOLD = Paint(p.SPARK, mix(p.YELLOW, p.ORANGE, .22), p.ORANGE_DARK)
WOOD = Paint(p.WOOD_LIGHT, p.WOOD, p.WOOD_DARK)
CREAM = Paint(p.WHITE, p.CREAM, p.WOOD_LIGHT)
WHITE = Paint(p.WHITE, p.WHITE, p.TIN)
IRON = Paint(p.TIN_DARK, p.IRON, p.INK)
GREY = Paint(p.TIN, mix(p.TIN, p.TIN_DARK, .55), mix(p.TIN_DARK, p.IRON, .5))
RED = Paint(mix(p.RED, p.SKIN, .5), p.RED, mix(p.RED, p.RUST_DARK, .65))
GREEN = Paint(mix(p.POISON, p.GREEN, .15), mix(p.GREEN, p.TEAL_DARK, .1), mix(p.GREEN, p.TEAL_DARK, .6))
BLUE = Paint(mix(p.SKY, p.BLUE, .25), p.BLUE, mix(p.BLUE, p.VIOLET_DARK, .55))
ICE = Paint(p.WHITE, p.ICE, p.BLUE)
FIRE = Paint(p.ORANGE_LIGHT, p.FIRE, p.RUST)

DEEP = mix(p.TEAL_DARK, p.INK, .5)
NIGHT = mix(p.TEAL_DARK, p.INK, .8)
SAND = mix(p.CREAM, p.WOOD_LIGHT, .38)


def _outline(shape):
    rings = [ring for part in polygons(shape) for ring in (part.exterior, *part.interiors)]
    return "".join("M" + " ".join(f"{x:.2f},{y:.2f}" for x, y in ring.coords) + "Z" for ring in rings)


class Canvas:
    """A picture under construction. Later calls paint over earlier ones."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self._definitions, self._layers, self._solids = [], [], []

    def fill(self, shape, colour, opacity=1, blur=0, within=None, soften=0):
        """`colour` is one colour, or a tuple of them running from top to bottom. Painted `within` a shape, the paint
        is cut at its outline, or fades out across it over `soften` points."""
        if shape.is_empty:
            return
        attributes = f'fill="{colour if isinstance(colour, str) else self._gradient(colour)}" opacity="{opacity}"'
        if blur:
            attributes += f' filter="{self._blur(shape, blur)}"'
        if within is not None and soften:
            attributes += ' mask="%s"' % self._define(
                "mask", f'maskUnits="userSpaceOnUse" x="0" y="0" width="{self.width}" height="{self.height}"',
                f'<path fill="#fff" fill-rule="evenodd" filter="{self._blur(within, soften)}" d="{_outline(within)}"/>')
        elif within is not None:
            attributes += ' clip-path="%s"' % self._define(
                "clipPath", "", f'<path clip-rule="evenodd" d="{_outline(within)}"/>')
        self._layers.append(f'<path fill-rule="evenodd" {attributes} d="{_outline(shape)}"/>')

    def _blur(self, shape, blur):
        left, top, right, bottom = shape.envelope.buffer(3 * blur).bounds
        region = f'x="{left}" y="{top}" width="{right - left}" height="{bottom - top}"'
        return self._define("filter", f'filterUnits="userSpaceOnUse" {region} color-interpolation-filters="sRGB"',
                            f'<feGaussianBlur stdDeviation="{blur}"/>')

    def solid(self, shape, paint, bevel=4, edge=1.8):
        """A raised part: a dark edge, a lit upper left and a shaded lower right."""
        if edge:
            self.fill(shape.buffer(edge), paint.edge)
        self.fill(shape, (mix(paint.light, paint.mid, .25), paint.mid, mix(paint.mid, paint.dark, .12)))
        self.fill(shape - move(shape, -bevel * .5, -bevel), paint.dark, .6)
        face = shape.buffer(-bevel * .22)
        self.fill(face - move(face, bevel * .35, bevel * .6), mix(paint.light, p.WHITE, .6), .85)
        self._solids.append(shape)

    def hollow(self, shape, colour, depth=4, shade=p.INK, strength=.4):
        """A sunken part, shaded under its upper lip."""
        self.fill(move(shape, 0, 1.5) - shape, p.WHITE, .4)
        self.fill(shape, colour)
        self.fill(shape.buffer(depth * 2) - move(shape, depth * .3, depth), shade, strength, depth * .3, shape)

    def rivet(self, x, y, radius=3.5, paint=STEEL):
        self.fill(disc(x + radius * .1, y + radius * .3, radius * 1.2), p.INK, .45)
        self.fill(disc(x, y, radius), (paint.light, paint.mid, paint.dark))
        self.fill(disc(x - radius * .3, y - radius * .35, radius * .35), p.WHITE, .9)

    def glint(self, x, y, size=6, angle=-40):
        self.fill(turn(oval(x, y, size, size * .52), angle, x, y), p.WHITE, .85)

    def shadow(self, shape, drop=3, blur=1.5, opacity=.38):
        self.fill(move(shape, 0, drop), p.INK, opacity, blur)

    @contextmanager
    def outlined(self, width=4, drop=2.5):
        """Puts one bold contour behind all the solids that are painted inside the block."""
        first_layer, first_solid = len(self._layers), len(self._solids)
        yield
        if len(self._solids) == first_solid:
            return
        contour = union(self._solids[first_solid:]).buffer(width)
        self.fill(contour | move(contour, 0, drop), p.INK)
        self._layers.insert(first_layer, self._layers.pop())

    def stamp(self, draw, x, y, size, angle=0, contour=4):
        """Paints an icon, a function that draws on a grid of 100 by 100, centred at x, y."""
        placing = f"translate({x} {y}) rotate({angle}) scale({size / 100}) translate(-50 -50)"
        self._layers.append(f'<g transform="{placing}">')
        first_solid = len(self._solids)
        with self.outlined(contour, contour * .6):
            draw(self)
        del self._solids[first_solid:]
        self._layers.append("</g>")

    def render(self, scale=1):
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}">'
               f'<defs>{"".join(self._definitions)}</defs>{"".join(self._layers)}</svg>')
        png = subprocess.run(["rsvg-convert", "-z", str(scale)], input=svg.encode(), capture_output=True, check=True)
        return Image.open(io.BytesIO(png.stdout)).convert("RGBA")

    def _gradient(self, colours):
        stops = "".join(f'<stop offset="{i / (len(colours) - 1)}" stop-color="{c}"/>' for i, c in enumerate(colours))
        return self._define("linearGradient", 'x2="0" y2="1"', stops)

    def _define(self, tag, attributes, body):
        name = f"d{len(self._definitions)}"
        self._definitions.append(f'<{tag} id="{name}" {attributes}>{body}</{tag}>')
        return f"url(#{name})"
