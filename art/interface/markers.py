"""The pictures that the battle, the world map and the loading screens ask for by name."""

from functools import partial

import palette as p
from interface import icons
from interface.canvas import (BLUE, BRASS, CREAM, GOLD, GREEN, GREY, NIGHT, ORANGE, RED, TEAL, TIN, VIOLET, WHITE, WOOD,
                              Paint)
from interface.controls import bar_fill, trough
from interface.geometry import cog, disc, grow, oval, path, rect, ring, star, stroke, turn, union
from interface.panels import plate
from interface.piece import Insets, Piece, icon_piece
from interface.symbols import SYMBOLS
from palette import mix


def health_back(c):
    c.fill(rect(0, 0, c.width, c.height, 3), p.INK)
    c.fill(rect(1, 1, c.width - 1, c.height - 1, 2), p.RUST_DARK)


def health_fill(c, paint):
    c.fill(rect(1, 1, c.width - 1, c.height - 1, 2), (paint.light, paint.mid))


def range_circle(c):
    body = disc(256, 256, 254)
    c.fill(body, p.TEAL_LIGHT, .14)
    c.fill(ring(256, 256, 270, 232), p.TEAL_LIGHT, .5, 14, body)
    c.fill(ring(256, 256, 255, 247), p.TEAL_DARK, .6)
    c.fill(ring(256, 256, 253.5, 248.5), p.WHITE, .95)


def wave_call(c, paint, icon):
    c.shadow(disc(38, 38, 34), 1.5, .8)
    c.solid(disc(38, 38, 33), BRASS, 2, 2)
    c.fill(ring(38, 38, 31, 24), NIGHT)
    c.solid(disc(38, 38, 24), paint, 3, 0)
    c.stamp(icon, 38, 37, 40)


def tower_button(c, paint, icon):
    c.shadow(disc(38, 38, 35), 1.5, .8)
    c.solid(disc(38, 38, 34), paint, 3, 2)
    c.hollow(disc(38, 38, 27), p.CREAM)
    c.stamp(icon, 38, 37, 47)


def wave_arrow(c):
    with c.outlined(2.5, 0):
        c.solid(path("M4 3 L32 20 L4 37Z", 3), GOLD, 2.5, 0)


def map_arrow(c, bend):
    tip = turn(path("M134 12 L158 24 L134 36Z", 1.5), -bend * .9, 140, 24)
    dashes = stroke(f"M6 24 Q72 {24 + bend * 1.4} 138 24", 7) - union(rect(x, 0, x + 9, 48) for x in range(19, 130, 26))
    with c.outlined(2, 1):
        c.solid(dashes.buffer(-2.5).buffer(2.5) | tip, WHITE, 1.5, 0)


def map_dot(c):
    c.solid(disc(9, 9, 6), CREAM, 2, 1.8)


def map_flag(c, paint, icon=None):
    """A banner on a pole over a stone pad; the pole's foot is 14 points above the bottom, in the middle."""
    pad = oval(50, 106, 30, 11)
    c.shadow(pad, 2, 2, .5)
    c.solid(pad, GREY, 3, 1.8)
    c.solid(oval(50, 103, 22, 7), TIN, 2, 0)
    banner = path("M53 12 C68 6 80 18 96 12 L90 34 L96 58 C80 64 68 52 53 58Z", 3)
    with c.outlined(3, 1.5):
        c.solid(rect(45, 6, 53, 106, 3), WOOD, 2, 0)
        c.solid(banner, paint, 4, 0)
        c.solid(disc(49, 7, 6), BRASS, 2, 0)
    if icon:
        c.stamp(icon, 72, 35, 30, contour=3)


def map_star(c, lit):
    shape = star(c.width / 2, c.height / 2 + 1, c.width * .47, c.width * .21, 5, 1.5)
    with c.outlined(2, 1):
        c.solid(shape, GOLD if lit else GREY, 2.5, 0)


def spinner(c):
    with c.outlined(3.5, 0):
        c.solid(cog(48, 48, 43) - disc(48, 48, 11), BRASS, 2, 0)
        c.solid(ring(48, 48, 23, 11), TEAL, 2)


def loading_fill(c):
    bar_fill(c, ORANGE, 6)
    stripes = union(path(f"M{x} 0 h14 l-20 44 h-14Z") for x in range(10, c.width + 20, 30))
    c.fill(stripes & rect(6, 6, c.width - 6, c.height - 6, 30), p.CREAM, .22)


def quest_row(c, paint):
    plate(c, Paint(p.WHITE, mix(p.CREAM, paint.light, .12), p.WOOD_LIGHT))
    c.solid(rect(5, 4, 200, c.height - 12, 16) & rect(0, 0, 122, 200), paint, 3, 1.5)
    c.hollow(disc(63, c.height / 2 - 4, 44), paint.dark)


# The signs of the first and the second line of upgrades, whose colours are those of a tower's flags.
_UPGRADES = ((ORANGE, "damage splash ice count rate"),
             (TEAL, "rate electro poison fire armor slow radius cooldown cost"))


def shot_flash(c, time):
    rays = turn(star(24, 24, 22 - time * 12, 7 - time * 4, 6), time * 40, 24, 24)
    c.fill(rays, p.ORANGE_LIGHT)
    c.fill(grow(rays, .62, 24, 24), p.WHITE)


BATTLE = [
    *(Piece(f"upgrade{line}/{name}", (76, 76), partial(tower_button, paint=paint, icon=icons.PARAMETERS[name]),
            "A tower's upgrade, by its line.")
      for line, (paint, names) in enumerate(_UPGRADES, 1) for name in names.split()),
    *(Piece(name, (76, 76), partial(tower_button, paint=paint, icon=icons.THINGS[icon]),
            "Sells a tower; rallies its guards.")
      for name, paint, icon in (("sell", RED, "sell"), ("rally", BLUE, "flag"))),
    Piece("hpbar/hpbar_red1", (40, 7), health_back, "A unit's health bar: back and fill."),
    Piece("hpbar/hpbar_red2", (40, 7), partial(health_fill, paint=GREEN), "A unit's health bar: back and fill."),
    Piece("hp_progress_bg", (60, 9), health_back, "The larger health bar: back and fill."),
    Piece("hp_progress", (60, 9), partial(health_fill, paint=TEAL), "The larger health bar: back and fill."),
    *(Piece(f"shot_splash/shot000{n + 1}", (48, 48), partial(shot_flash, time=n / 3), "A bullet strikes.")
      for n in range(3)),
    Piece("circle", (512, 512), range_circle, "A tower's range."),
    Piece("wave_direction0", (76, 76), partial(wave_call, paint=BLUE, icon=icons.wings), "Calls a wave of flyers."),
    Piece("wave_direction1", (76, 76), partial(wave_call, paint=RED, icon=icons.skull), "Calls any other wave."),
    Piece("wave_direction2", (36, 40), wave_arrow, "Points to where the wave comes from."),
    Piece("wave_direction3", (76, 76), lambda c: c.fill(ring(38, 38, 30.5, 24.5), (p.SPARK, p.YELLOW)),
          "The countdown around the call."),
    icon_piece("icon_wave_inf", SYMBOLS["infinity"], 44, "Endless waves; show it from the layout."),
]
MAP = [
    Piece("locations/arrow_1", (160, 48), partial(map_arrow, bend=-22), "The way between levels, white to be tinted."),
    Piece("locations/arrow_2", (160, 48), partial(map_arrow, bend=22), "The way between levels, white to be tinted."),
    Piece("point", (18, 18), map_dot, "A dot of a trail."),
    *(Piece(f"flags/flag_{n}", (100, 124), partial(map_flag, paint=TEAL), "A won level; the pole stands at 50, 14.")
      for n in (0, 1, 2, 3)),
    Piece("flags/flag_hard", (100, 124), partial(map_flag, paint=TEAL, icon=icons.THINGS["crown"]),
          "A won level; the pole stands at 50, 14."),
    Piece("flags/next", (100, 124), partial(map_flag, paint=ORANGE), "The level to play next."),
    Piece("flags/locked", (100, 124), partial(map_flag, paint=GREY, icon=icons.THINGS["lock"]),
          "A level that is bought open."),
    Piece("flags/survival", (100, 124), partial(map_flag, paint=VIOLET, icon=icons.THINGS["skull"]),
          "A survival level."),
    Piece("flags/tournament", (100, 124), partial(map_flag, paint=GOLD, icon=icons.THINGS["trophy"]),
          "The tournament."),
    Piece("flags/star_on", (30, 30), partial(map_star, lit=True), "A star won on a level, and one still to win."),
    Piece("flags/star_off", (30, 30), partial(map_star, lit=False), "A star won on a level, and one still to win."),
]
OTHER = [
    Piece("loading", (96, 96), spinner, "Turns while the game waits."),
    Piece("title/progbar1", (560, 40), partial(trough, rim=BRASS), "The loading bar: back and fill."),
    Piece("title/progbar2", (560, 40), loading_fill, "The loading bar: back and fill."),
    icon_piece("rewards/reward_crystals_2_big", icons.heap(icons.gold, 3), 96, "A reward of gold."),
]
QUEST_ROWS = [Piece(f"item_{slot}", (720, 128), partial(quest_row, paint=paint),
                    "A quest's row, by slot; its icon is centred 63 from the left.", Insets(130, 28, 60, 66))
              for slot, paint in enumerate((TEAL, ORANGE, VIOLET), 1)]
