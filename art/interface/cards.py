"""Card frames and backs in four rarities, the small parts that go on a card, card packs and the captain's chest."""

from functools import partial

import palette as p
from interface import icons
from interface.canvas import BLUE, BRASS, CREAM, DEEP, GOLD, GREEN, NIGHT, ORANGE, STEEL, TEAL, TIN, VIOLET, WOOD
from interface.controls import bar_fill
from interface.geometry import around, both_sides, cog, disc, move, path, rect, ring, soften, star, turn, union
from interface.piece import Piece, icon_piece
from palette import mix

SIZE = (180, 244)
BODY = rect(7, 9, 173, 236, 15)
WINDOW = rect(17, 20, 163, 166, 8)
HAND_SIZE = (88, 120)
HAND_BODY = rect(3, 3, 85, 114, 11)
# By rarity: the frame's enamel and the metal of its trim.
RARITIES = [(TIN, STEEL), (BLUE, STEEL), (VIOLET, BRASS), (GOLD, ORANGE)]
# By the shop's names of the packs, one to four stars: each in the paint of the rarity its stars stand for, as the
# frames are. The names stay, since the shop and saves know the packs by them. The four-star one is no packet but the
# captain's chest, and every opening of the "gold" look lifts its lid.
PACKS = {"green": TIN, "blue": BLUE, "violet": VIOLET, "gold": GOLD}


def _sunburst(x, y):
    return around(path(f"M{x} {y} l-34 -260 h68Z"), 12, x, y)


def _crest(c, rarity):
    """The ornament over a frame's name grows with its rarity, so that colour is not the only sign of it."""
    if rarity >= 2:
        reach = 32 if rarity == 2 else 44
        wing = path(f"M90 156 L{90 - reach} 150 l6 9 l-2 2 l9 7 L90 171Z", 1)
        c.solid(both_sides(wing, 90), BRASS if rarity == 2 else CREAM, 2, 1.6)
    if rarity == 3:
        c.solid(star(90, 160, 17, 8.5, radius=1.5), ORANGE, 2, 1.8)
    elif rarity:
        c.solid(path("M90 149 L102 161 L90 173 L78 161Z", 2), TEAL if rarity == 1 else VIOLET, 3, 1.8)
        c.glint(87, 157, 2.5)


def frame(c, rarity):
    paint, trim = RARITIES[rarity]
    c.fill(move(BODY.buffer(3), 0, 3) - WINDOW, p.INK, .35)
    c.fill(WINDOW.buffer(8) - move(WINDOW, 1, 3), p.INK, .4, 2, WINDOW)
    c.solid(BODY - WINDOW, paint, 3.5, 2.5)
    c.hollow(rect(22, 206, 158, 228, 11), NIGHT, 2)
    if rarity >= 1:
        corners = (BODY.buffer(1) - BODY.buffer(-10)) & (rect(0, 0, 38, 40) | rect(0, 212, 27, 244))
        c.solid(both_sides(soften(corners, 2), 90), trim, 2, 1.5)
    plate = path("M3 168 H177 L172 184 L177 200 H3 L8 184Z", 2) if rarity >= 2 else rect(5, 168, 175, 200, 7)
    c.shadow(plate, 4, 1)
    c.solid(plate, CREAM, 2.5, 2)
    for x in (12, 168):
        c.rivet(x, 92, 2.8)
        c.rivet(x, 152, 2.8)
    _crest(c, rarity)


def ground(c, rarity):
    paint = RARITIES[rarity][0]
    c.fill(WINDOW.buffer(3), (paint.dark, paint.mid))
    c.fill(_sunburst(90, 96) & WINDOW.buffer(3), p.WHITE, .15)
    c.fill(disc(90, 96, 40), paint.light, .8, 16, WINDOW)


def back(c, rarity):
    paint, trim = RARITIES[rarity]
    c.fill(move(BODY.buffer(3), 0, 3), p.INK, .35)
    c.solid(BODY, paint, 3.5, 2.5)
    field = BODY.buffer(-11)
    c.hollow(field, (mix(paint.dark, p.INK, .3), paint.dark, mix(paint.dark, p.INK, .3)), 3)
    c.fill(union(star(x + (y % 56) / 2, y + 10, 12, 9, 2) for x in range(6, 190, 28)
                 for y in range(0, 244, 28)) & field,
           paint.mid, .3)
    c.fill(field.buffer(-6) - field.buffer(-8), paint.light, .7)
    c.fill(disc(90, 122, 48), paint.light, .6, 12, field)
    c.solid(cog(90, 122, 56, 10), BRASS if rarity >= 2 else STEEL, 4, 2.2)
    c.hollow(disc(90, 122, 35), NIGHT, 3)
    c.stamp(icons.tower, 90, 121, 54)
    for y in (44, 200):
        for i in range(rarity + 1):
            c.solid(star(90 + (i - rarity / 2) * 22, y, 10, 5, radius=1), GOLD, 1.5, 1.5)


def tile(c, rarity):
    body, opening = rect(4, 4, 108, 108, 16), rect(13, 13, 99, 99, 8)
    c.solid(body - opening, RARITIES[rarity][0], 3, 2.2)


def hand_frame(c, rarity):
    paint, trim = RARITIES[rarity]
    window = rect(9, 9, 79, 83, 6)
    c.fill(move(HAND_BODY.buffer(2), 0, 3) - window, p.INK, .35)
    c.fill(window.buffer(6) - move(window, 1, 2), p.INK, .4, 1.5, window)
    c.solid(HAND_BODY - window, paint, 2.5, 2)
    c.hollow(rect(11, 87, 77, 109, 11), NIGHT, 2)
    if rarity >= 1:
        corner = (HAND_BODY.buffer(.5) - HAND_BODY.buffer(-6.5)) & rect(0, 0, 22, 22)
        c.solid(both_sides(soften(corner, 1.5), 44), trim, 1.5, 1.2)


def emblem(c, icon, paint):
    """A portrait for a card that has no model."""
    square = rect(0, 0, 256, 256)
    c.fill(square, (paint.dark, paint.mid))
    c.fill(_sunburst(128, 128) & square, p.WHITE, .15)
    c.fill(disc(128, 128, 70), paint.light, .8, 26, square)
    c.stamp(icon, 128, 124, 176, contour=3)


def row(c):
    body = rect(2, 3, 354, 53, 12)
    c.shadow(body, 2, 1, .25)
    c.fill(body, (p.WHITE, p.CREAM))


def stage(c):
    """A patch of meadow for a unit's preview."""
    view = rect(2, 2, 354, 134, 13)
    c.fill(view, (BLUE.mid, BLUE.light))
    c.fill(_sunburst(178, 88) & view, p.WHITE, .16)
    c.fill(disc(178, 76, 50), p.WHITE, .6, 22, view)
    hills = path("M0 84 C40 54 90 60 130 84 C200 100 260 46 356 72 V136 H0Z")
    c.fill(hills & view, mix(GREEN.mid, BLUE.light, .5))
    c.fill(path("M0 102 C100 72 256 72 356 102 V136 H0Z") & view, (GREEN.light, GREEN.mid))


def slot(c):
    c.fill(BODY, p.INK, .4)
    dashes = union(rect(x, 0, x + 9, 244) for x in range(30, 150, 22))
    dashes |= union(rect(0, y, 180, y + 9) for y in range(30, 215, 22))
    c.fill(soften(BODY.buffer(-5) - BODY.buffer(-9.5) - dashes, 1.5), p.TEAL_LIGHT, .5)
    c.fill(cog(90, 122, 38) - disc(90, 122, 14), p.TEAL_LIGHT, .2)


def halo(c):
    c.fill(move(BODY, 20, 20).buffer(9), p.YELLOW, 1, 6)
    c.fill(move(BODY, 20, 20).buffer(6), p.CREAM)


def cost_badge(c):
    body = rect(16, 7, 91, 41, 17)
    c.solid(body, CREAM, 1.5, 2)
    c.hollow(body.buffer(-2.5), NIGHT, 2)
    c.stamp(icons.gear, 22, 23, 44)


def level_badge(c):
    shape = path("M4 4 H40 V33 L22 46 L4 33Z", 4)
    c.solid(shape, BRASS, 2, 2)
    c.solid(shape.buffer(-3.5), TEAL, 2, 1)


def pack(c, paint, torn=False):
    """A foil packet, crimped at both ends. Torn, it has lost its top."""
    teeth = union(path(f"M{x} {y} l7 7 l-7 7 l-7 -7Z") for x in range(15, 240, 14) for y in (2, 310))
    foil = path("M18 10 H222 V44 C214 120 214 210 222 282 V316 H18 V282 C26 210 26 120 18 44Z") - teeth
    if torn:
        c.solid(path("M22 80 L26 44 L60 52 L96 40 L140 50 L184 40 L216 48 L218 80Z", 1), TIN, 2, 3)
        c.fill(rect(30, 56, 210, 90, 10), p.INK, .7, 4)
        foil -= path("M0 0 H240 V62 L206 74 L184 64 L156 80 L124 68 L98 82 L66 66 L44 76 L0 60Z")
    c.shadow(foil.buffer(3), 5, 2.5)
    c.solid(foil, paint, 5, 3)
    c.fill(_sunburst(120, 160) & foil & rect(0, 44, 240, 282), p.WHITE, .17)
    c.fill(foil - rect(44, 0, 188, 330), paint.dark, .45, 9, foil)
    seams = foil - rect(0, 42, 240, 284)
    c.fill(seams, paint.dark, .3)
    c.fill(seams & union(rect(x, 0, x + 2.5, 330) for x in range(21, 222, 7)), paint.edge, .3)
    c.solid(foil & (rect(0, 40, 240, 47) | rect(0, 279, 240, 286)), BRASS if paint is not GOLD else ORANGE, 2, 1.5)
    c.fill(disc(120, 160, 58), p.WHITE, .6, 16, foil)
    c.solid(ring(120, 162, 76, 68), BRASS if paint is not GOLD else ORANGE, 2, 2)
    c.stamp(partial(icons.cards, front=TEAL), 120, 158, 138, contour=3)
    stars = list(PACKS.values()).index(paint) + 1
    for i in range(stars):
        c.stamp(icons.full_star, 120 + (i - (stars - 1) / 2) * 38, 244, 44)
    c.fill(turn(rect(-60, 84, 300, 104) | rect(-60, 112, 300, 118), -38, 60, 100) & foil, p.WHITE, .2)


def chest(c, paint=GOLD, opened=False):
    """The captain's chest: timber in bands of gold under a round lid, with the pack's cards and stars on it. Open, its
    lid stands back over a glowing hold, from which the cards rise."""
    body = rect(16, 186, 224, 318, 10)
    if opened:
        lid = path("M30 190 L14 66 C14 40 226 40 226 66 L210 190Z", 8)
    else:
        lid = path("M14 192 V132 C14 84 58 78 120 78 C182 78 226 84 226 132 V192Z", 10)
    c.shadow(body.buffer(4) | lid.buffer(4), 5, 2.5)
    c.solid(lid, WOOD, 5, 3)
    bands = both_sides(rect(40, 0, 62, 330, 3), 120)
    if opened:
        inside = lid.buffer(-10)
        c.hollow(inside, p.WOOD_DARK, 5)
        c.fill(inside & union(rect(0, y, 240, y + 1.6) for y in (96, 130, 164)), p.INK, .35)
        c.fill(disc(120, 210, 110), p.SPARK, .5, 26, inside)
        c.solid(lid - inside - rect(0, 184, 240, 330), paint, 3, 1.5)
        c.fill(rect(24, 160, 216, 190, 12), p.SPARK, 1, 4)
        c.fill(rect(44, 166, 196, 186, 9), p.WHITE, .95, 4)
    else:
        c.fill(lid & union(rect(14, y, 226, y + 1.6) for y in (112, 150)), p.WOOD_DARK, .6)
        c.solid(lid & bands, paint, 3, 1.5)
        c.solid(disc(120, 134, 46), paint, 4, 2)
        c.fill(disc(120, 134, 36), p.WHITE, .55, 10)
        c.stamp(partial(icons.cards, front=TEAL), 120, 132, 80, contour=3)
    c.solid(body, WOOD, 5, 3)
    c.fill(body & union(rect(16, y, 224, y + 1.6) for y in (232, 276)), p.WOOD_DARK, .6)
    c.solid(body & bands, paint, 3, 1.5)
    c.solid(rect(8, 180, 232, 200, 6), paint, 3, 1.5)
    for x in (51, 189):
        for y in (214, 250, 300):
            c.rivet(x, y, 3)
    c.solid(rect(96, 182, 144, 236, 9), STEEL, 3, 1.5)
    c.fill(disc(120, 204, 6) | rect(117, 204, 123, 222, 1.5), p.INK)
    c.solid(rect(68, 256, 172, 298, 12), CREAM, 3, 1.5)
    for i in range(4):
        c.stamp(icons.full_star, 120 + (i - 1.5) * 24, 277, 25, contour=2.5)


def _by_rarity(name, size, draw, use):
    return [Piece(f"{name}_{rarity}", size, partial(draw, rarity=rarity), use) for rarity in range(len(RARITIES))]


TYPE_ICONS = {"tower": icons.tower, "hero": icons.hero, "ability": icons.electro, "hangar": icons.robot}

SKILLS = {"repair": GREEN, "stomp": VIOLET, "rockets": ORANGE}

PIECES = [
    *_by_rarity("frame", SIZE, frame, "The front, over the portrait: common, rare, epic, legendary."),
    *_by_rarity("bg", SIZE, ground, "Behind the portrait, at the frame's place."),
    *_by_rarity("back", SIZE, back, "The back."),
    *_by_rarity("tile", (112, 112), tile, "A square frame over a portrait at scale 0.36."),
    *_by_rarity("hand", HAND_SIZE, hand_frame, "The small frame of the battle hand, over a portrait at scale 0.3."),
    Piece("hand_shade", HAND_SIZE, lambda c: c.fill(HAND_BODY.buffer(1.5), p.INK, .62),
          "A cooldown's sweep, and an empty place in the hand."),
    Piece("mystery", (256, 256), partial(emblem, icon=icons.gift, paint=TEAL), "The portrait of a card not yet known."),
    *(Piece(f"tower/skill_{name}", (256, 256), partial(emblem, icon=icons.PARAMETERS[name], paint=paint),
            "Portraits of the robot's skills.") for name, paint in SKILLS.items()),
    Piece("row", (356, 58), row, "A row of a card's details."),
    Piece("stage", (356, 136), stage, "Behind the preview of a card's unit."),
    Piece("slot", SIZE, slot, "An empty place in a deck."),
    Piece("shade", SIZE, lambda c: c.fill(BODY.buffer(2.5), p.INK, .62),
          "Over a card that is locked, too dear or cooling."),
    Piece("glow", (220, 284), halo, "Behind the chosen card."),
    Piece("cost", (96, 48), cost_badge, "Holds the cost in gears."),
    Piece("level", (44, 50), level_badge, "Holds the level."),
    *(Piece(name, (136, 22), partial(bar_fill, paint=paint, margin=2),
            "Fills the frame's trough as copies are collected.")
      for name, paint in (("progress", TEAL), ("progress_full", GREEN))),
    *(icon_piece(f"icon_{name}", icon, 44, "The kind of a card.") for name, icon in TYPE_ICONS.items()),
    *(icon_piece(f"effect/{name}", icon, 44, "Parameters, by the name of the unit property.")
      for name, icon in icons.PARAMETERS.items()),
]


def ability_badge(c, icon, paint):
    """A hero's ability: its sign on a round enamel badge."""
    c.shadow(disc(48, 50, 44), 2, 1, .3)
    c.fill(disc(48, 48, 44), (paint.dark, paint.mid))
    c.fill(disc(48, 46, 38), paint.light, .55, 12)
    c.stamp(icon, 48, 47, 62, contour=3)


I = icons
# Each hero's two actives and its passive, by the names that the hero data give; then the two base abilities.
HERO_ABILITIES = {
    "bear": ((I.sword, ORANGE), (I.target, TEAL), (I.shield, BRASS)),
    "roboboy": ((I.with_mark(I.boot, I.blast), ORANGE), (I.with_mark(I.sword, I.blast), VIOLET), (I.wings, TEAL)),
    "spacemarine": ((I.with_mark(I.target, I.electro), BLUE), (I.fire, ORANGE), (I.shield, STEEL)),
    "jatgirl": ((I.wings, ORANGE), (I.rocket, VIOLET), (I.wings, TEAL)),
    "flamer": ((I.with_mark(I.snail, I.fire), TEAL), (I.blast, ORANGE), (I.fire, BRASS)),
    "dino": ((I.fire, ORANGE), (I.rocket, VIOLET), (I.with_mark(I.sword, I.fire), GREEN)),
    "bombgirl": ((I.blast, ORANGE), (I.with_mark(I.blast, I.blast), VIOLET), (I.shield, TEAL)),
    "sniper": ((I.target, TEAL), (I.with_mark(I.target, I.blast), ORANGE), (I.feather, STEEL)),
    "bugay": ((I.sword, GREEN), (I.with_mark(I.electro, I.blast), VIOLET), (I.shield, TEAL)),
    "medic": ((I.with_mark(I.health, I.plain(I.PLUS)), GREEN), (I.health, TEAL), (I.shield, BRASS)),
}
# The base abilities add to what every hero has: their signs carry the arrow of "more", so that they are told from
# the heroes' own hearts and swords beside them in the hero room.
BASE_ABILITIES = {
    "health": (I.with_mark(I.health, I.upgrade), GREEN, "A hero's base ability: more health."),
    "damage": (I.with_mark(I.sword, I.upgrade), STEEL, "A hero's base ability: more damage."),
}
ABILITY_PIECES = [
    *(Piece(f"ability/{hero}{postfix}", (96, 96), partial(ability_badge, icon=icon, paint=paint),
            "A hero's ability in the hero room and on its battle button.")
      for hero, abilities in HERO_ABILITIES.items()
      for postfix, (icon, paint) in zip(("_first", "_second", "_passive"), abilities)),
    *(Piece(f"ability/{name}", (96, 96), partial(ability_badge, icon=icon, paint=paint), use)
      for name, (icon, paint, use) in BASE_ABILITIES.items()),
]
PIECES += ABILITY_PIECES

_GOODS = {"gold": icons.gold, "gear": icons.gear, "ticket": icons.ticket, "fuel": icons.fuel}
SHOP = [
    *(Piece(f"cardpack/{prefix}cardpack_{name}", (240, 330), partial(pack, paint=paint, torn=bool(prefix)),
            "Card packs, sealed and torn open.") for prefix in ("", "open_") for name, paint in PACKS.items()
      if name != "gold"),
    *(Piece(f"cardpack/{prefix}cardpack_gold", (240, 330), partial(chest, opened=bool(prefix)),
            "The captain's chest, shut and open.") for prefix in ("", "open_")),
    icon_piece("icons/cards1", icons.cards, 96, "A reward of cards; of legendary cards."),
    icon_piece("icons/cards2", partial(icons.cards, front=GOLD), 96, "A reward of cards; of legendary cards."),
    *(icon_piece(f"icons/{name}{amount}", draw, 160, "Goods, in growing amounts.") for name, icon in _GOODS.items()
      for amount, draw in enumerate((icons.heap(icon, 2), icons.heap(icon, 3), icons.crate(icon), icons.hoard(icon)),
                                    1)),
]
