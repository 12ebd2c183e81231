"""Windows, panels, ribbons and the light and ornament that go behind things."""

from functools import partial

import palette as p
from interface.canvas import BRASS, CREAM, DEEP, GOLD, GREEN, NIGHT, ORANGE, RED, SAND, TEAL, TIN, VIOLET, WOOD, Paint
from interface.geometry import around, both_sides, cog, disc, move, oval, path, rect, soften, star, stroke, union
from interface.piece import Insets, Piece, even
from palette import mix

DUSK = Paint(p.TEAL, mix(p.TEAL_DARK, p.TEAL, .12), NIGHT)


def window(c, inside):
    w, h = c.width, c.height
    body = rect(10, 8, w - 10, h - 16, 26)
    c.shadow(body.buffer(2), 6, 3, .45)
    c.fill(body.buffer(3), TEAL.edge)
    c.fill(body, p.TEAL_DARK)
    frame = rect(10, 8, w - 10, h - 21, 26)
    c.solid(frame, TEAL, 3.5, 0)
    opening = rect(27, 25, w - 27, h - 38, 14)
    c.fill(opening.buffer(2.5), TEAL.edge)
    c.hollow(opening, inside, 5, p.WOOD if inside[0] == p.CREAM else p.INK)
    band = frame.buffer(2.5) - opening.buffer(1)
    for top, rivet_y in ((0, 23), (h - 71, h - 36)):
        c.solid(both_sides(soften(band & rect(0, top, 60, top + 58), 4), w / 2), BRASS, 3, 2)
        for x in (24, w - 24):
            c.rivet(x, rivet_y + (-1 if top == 0 else 0), 5)


def plate(c, paint, rivets=False):
    body = rect(5, 4, c.width - 5, c.height - 8, 16)
    c.shadow(body.buffer(1.5), 3, 1.3, .3)
    c.fill(body.buffer(2), mix(paint.dark, p.INK, .45))
    c.fill(body, mix(paint.mid, paint.dark, .7))
    face = rect(5, 4, c.width - 5, c.height - 12, 16)
    c.fill(face, (mix(paint.light, paint.mid, .55), paint.mid))
    c.fill(face - move(face, .8, 2.2), mix(paint.light, p.WHITE, .3), .8)
    if rivets:
        for x in (18, c.width - 18):
            for y in (17, c.height - 25):
                c.rivet(x, y)


def well(c, colour, shade):
    c.hollow(rect(2, 2, c.width - 2, c.height - 3, 14), colour, 4, shade, .45)


def smoked_glass(c):
    body = rect(2, 2, c.width - 2, c.height - 2, 18)
    c.fill(body, NIGHT, .82)
    c.fill(body - body.buffer(-2), p.TEAL_LIGHT, .35)


def rail(c):
    body = rect(-20, -20, c.width + 20, c.height - 14)
    c.shadow(body, 8, 2.5)
    c.fill(body, (NIGHT, DUSK.mid))
    c.solid(rect(-20, c.height - 17, c.width + 20, c.height - 10), BRASS, 2, 2)


def bubble(c):
    body = rect(4, 4, c.width - 4, c.height - 6, 22)
    c.fill(body.buffer(3), p.INK)
    c.fill(body, p.CREAM)
    c.fill(body - move(body, 0, 3), p.WHITE)


def bubble_tail(c):
    tail = path("M4 -4 H38 L12 30Z", 2)
    c.fill(tail.buffer(3) & rect(0, 4, 50, 50), p.INK)
    c.fill(tail, p.CREAM)


def highlight(c):
    body = rect(13, 13, c.width - 13, c.height - 13, 18)
    c.fill(body.buffer(5) - body.buffer(-3), p.YELLOW, .95, 3.5)
    c.fill(body.buffer(2) - body.buffer(-2), p.CREAM)


def ribbon(c, paint):
    w = c.width
    tails = both_sides(path("M4 26 H74 V82 H4 L22 54Z", 2), w / 2)
    band = rect(46, 5, w - 46, 67, 7)
    c.shadow((tails | band).buffer(2), 3, 1.3)
    c.solid(tails, Paint(paint.mid, mix(paint.mid, paint.dark, .45), paint.dark), 3, 2.5)
    c.fill(both_sides(path("M48 66 H74 V82Z"), w / 2), paint.edge)
    c.solid(band, paint, 4, 2.5)
    c.fill(rect(46, 12, w - 46, 14.5) | rect(46, 56, w - 46, 58.5), p.BRASS_LIGHT, .85)


def title_plate(c):
    w = c.width
    body = rect(22, 5, w - 22, 63, 14)
    cogs = both_sides(cog(29, 35, 26), w / 2)
    c.shadow((body | cogs).buffer(2), 3, 1.3)
    c.solid(cogs, TIN, 3, 2)
    c.solid(body, BRASS, 3, 2.5)
    c.solid(body.buffer(-6), ORANGE, 3, 1.5)
    for x in (41, w - 41):
        c.rivet(x, 34, 4)


def divider(c):
    c.fill(stroke(f"M4 3 H{c.width - 4}", 2.5), p.INK, .25)
    c.fill(stroke(f"M4 5 H{c.width - 4}", 1.5), p.WHITE, .4)


def burst(c, paint):
    body = star(48, 46, 45, 35, 12, 2.5)
    c.shadow(body.buffer(2), 2, 1)
    c.solid(body, paint, 3, 2)
    c.fill(disc(48, 46, 31) - disc(48, 46, 29), p.WHITE, .45)


def glow(c):
    c.fill(disc(c.width / 2, c.height / 2, c.width * .25), p.WHITE, 1, c.width * .095)


def ground_shadow(c):
    """Dense under the feet and soft at the rim, as the light from the upper left lays it, a little to the right."""
    w, h = c.width, c.height
    c.fill(oval(w * .53, h / 2, w * .38, h * .28), p.INK, .62, h * .1)
    c.fill(oval(w * .5, h / 2, w * .26, h * .15), p.INK, .6, h * .06)


def rays(c):
    middle = c.width / 2
    beams = around(path(f"M{middle} {middle} L{middle * .85} 0 H{middle * 1.15}Z"), 12, middle, middle)
    c.fill(disc(middle, middle, middle * .55), p.WHITE, .85, middle * .17, beams, middle * .012)
    c.fill(disc(middle, middle, middle * .25), p.WHITE, .7, middle * .14)


def sparkle(c):
    c.fill(disc(24, 24, 8), p.WHITE, .7, 4)
    c.fill(star(24, 24, 23, 5, 4), p.WHITE)


def backdrop(c):
    """A tinkerer's drawing board."""
    w, h = c.width, c.height
    c.fill(rect(0, 0, w, h), (DEEP, NIGHT))
    c.fill(rect(w * .2, h * .18, w * .8, h * .75, 200), p.TEAL, .5, 130)
    for step, opacity in ((32, .035), (128, .05)):
        lines = [rect(x, 0, x + 1.5, h) for x in range(43, w, step)]
        lines += [rect(0, y, w, y + 1.5) for y in range(0, h, step)]
        c.fill(union(lines), p.ICE, opacity)
    for x, y, radius, teeth in ((70, 660, 230, 14), (372, 790, 130, 9), (1300, 110, 210, 13), (1335, 410, 120, 9),
                                (1030, -10, 110, 8), (60, 90, 90, 8)):
        holes = disc(x, y, radius * .15) | around(disc(x, y - radius * .46, radius * .15), 6, x, y)
        wheel = cog(x, y, radius, teeth) - holes
        c.fill(wheel, p.TEAL_LIGHT, .045)
        c.fill(wheel - wheel.buffer(-2), p.TEAL_LIGHT, .13)


RIBBONS = {"orange": ORANGE, "teal": TEAL, "red": RED, "green": GREEN, "violet": VIOLET}
_PLATE = Insets(28, 28, 26, 34)

STRETCHED = [
    Piece("window", (256, 256), partial(window, inside=(p.CREAM, mix(p.CREAM, SAND, .45))),
          "A dialog, for dark text. Keep its content 40 from the sides and top, 52 from the bottom.",
          Insets(68, 68, 66, 78)),
    Piece("window_dark", (256, 256), partial(window, inside=(DEEP, NIGHT)),
          "The same for cards and light text.", Insets(68, 68, 66, 78)),
    *(Piece(name, (128, 96), partial(plate, paint=paint), "Raised rows and tiles: plain, chosen, finished, on dark.",
            _PLATE)
      for name, paint in (("panel", CREAM), ("panel_selected", Paint(p.CREAM, p.BRASS_LIGHT, p.ORANGE)),
                          ("panel_done", Paint(p.WHITE, mix(p.POISON, p.CREAM, .55), p.GREEN)), ("panel_dark", DUSK))),
    *(Piece(f"panel_{name}", (128, 96), partial(plate, paint=paint, rivets=True),
            "Riveted plates: shelves, goods, boxes.",
            _PLATE) for name, paint in {"teal": TEAL, "orange": ORANGE, "violet": VIOLET, "tin": TIN,
                                        "wood": WOOD}.items()),
    Piece("inset", (96, 96), partial(well, colour=SAND, shade=p.WOOD_DARK), "Sunken areas for lists and rewards.",
          even(22)),
    Piece("inset_dark", (96, 96), partial(well, colour=NIGHT, shade="#000000"), "Sunken areas for lists and rewards.",
          even(22)),
    Piece("glass", (64, 44), smoked_glass, "See-through ground for text over a map; tooltips.", even(21)),
    Piece("rail", (64, 80), rail, "The strip along a screen's top; flip it for the bottom.", Insets(8, 8, 8, 24)),
    Piece("bubble", (128, 96), bubble, "Speech and tutorial hints.", even(32)),
    Piece("highlight", (96, 96), highlight, "Glows around a chosen thing; make it 26 larger than the thing.", even(40)),
    *(Piece(f"ribbon_{name}", (420, 92), partial(ribbon, paint=paint),
            "Headings; widen only. Label 34 points, 10 above the centre.", Insets(84, 84, 44, 46))
      for name, paint in RIBBONS.items()),
    Piece("title_plate", (360, 72), title_plate, "A window's title, on its top edge; widen only. Label 28 points.",
          Insets(62, 62, 35, 35)),
    Piece("divider", (64, 8), divider, "A rule between rows.", Insets(8, 8, 3, 3)),
    Piece("scroll_thumb", (16, 48), lambda c: c.solid(rect(2, 2, 14, 46, 6), BRASS, 2, 1.5), "A scroll bar's handle.",
          Insets(7, 7, 12, 12)),
]

FIXED = [
    Piece("bubble_tail", (44, 34), bubble_tail, "Hangs from a bubble, overlapping its bottom by 10."),
    *(Piece(f"burst_{name}", (96, 96), partial(burst, paint=paint), "A sticker for discounts and multipliers.")
      for name, paint in (("red", RED), ("gold", GOLD), ("green", GREEN))),
    Piece("glow", (192, 192), glow, "White light to tint, behind a reward."),
    Piece("ground_shadow", (256, 96), ground_shadow, "A soft shadow under a figure's feet; scale it to the figure."),
    Piece("rays", (420, 420), rays, "White rays to tint and turn, behind a reward."),
    Piece("sparkle", (48, 48), sparkle, "A white twinkle."),
]
