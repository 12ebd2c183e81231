"""Buttons, tabs, bars and the other things that a player presses or reads a value from."""

from functools import partial

import palette as p
from interface import icons
from interface.canvas import (BLUE, BRASS, CREAM, DEEP, GOLD, GREEN, GREY, NIGHT, ORANGE, RED, STEEL, TEAL, TIN, VIOLET,
                              Paint)
from interface.geometry import disc, move, path, rect, stroke
from interface.piece import Insets, Piece, even
from interface.symbols import SYMBOLS, TICK, plain
from palette import mix

COLOURS = {"orange": ORANGE, "teal": TEAL, "green": GREEN, "red": RED, "violet": VIOLET}
STATES = ("normal", "pressed", "disabled")


def button(c, paint, state, radius, lip, symbol=None):
    """A key that stands `lip` high on its own side wall, and sinks when pressed."""
    if state == "disabled":
        paint = GREY
    elif state == "pressed":
        paint = Paint(mix(paint.light, paint.mid, .6), mix(paint.mid, paint.dark, .2), paint.dark)
    sink = lip * .6 if state == "pressed" else 0
    right, bottom = c.width - 5, c.height - 7
    body = rect(5, 3 + sink, right, bottom, radius)
    face = rect(5, 3 + sink, right, bottom - lip + sink, radius)
    c.shadow(body.buffer(2), 2.5, 1)
    c.fill(body.buffer(2.5), paint.edge)
    c.fill(body, paint.dark)
    c.fill(face, (paint.light, paint.mid, paint.mid))
    c.fill(face - move(face, 0, -2), paint.light, .55)
    c.fill(face - move(face, .6, 2.2), p.WHITE, .65)
    middle = (3 + bottom - lip) / 2 + sink
    c.fill(rect(0, -40, c.width, middle, 0) & face.buffer(-4), p.WHITE, .15)
    if state != "disabled":
        corner = min(radius, c.width / 2 - 5) * .3 + 6.5
        c.glint(5 + corner, 2 + sink + corner, 3 + lip * .35)
    if symbol:
        c.stamp(symbol, c.width / 2, middle, c.width * .5, contour=5.5)


def _buttons(prefix, size, radius, lip, use, insets=None):
    looks = [(f"{name}_{state}", paint, state) for name, paint in COLOURS.items() for state in STATES[:2]]
    return [Piece(f"{prefix}_{name}", size, partial(button, paint=paint, state=state, radius=radius, lip=lip), use,
                  insets) for name, paint, state in looks + [("disabled", GREY, "disabled")]]


def _signed_buttons(name, paint, symbol, size, use):
    return [Piece(f"{name}_{state}", (size, size + 4),
                  partial(button, paint=paint, state=state, radius=size, lip=size / 14, symbol=SYMBOLS[symbol]), use)
            for state in STATES]


def tab(c, paint, top):
    body = rect(4, top, c.width - 4, c.height + 30, 18)
    c.solid(body, paint, 4, 2.5)
    c.fill(body.buffer(-5) & rect(0, 0, c.width, top + 22), p.WHITE, .14)
    if paint is not ORANGE:
        c.fill(rect(-20, c.height - 4, c.width + 20, c.height + 20), p.INK, .4, 3, body)


def trough(c, colour=NIGHT, rim=TIN):
    body = rect(2, 2, c.width - 2, c.height - 2, c.height)
    c.solid(body, rim, 1.5, 1.8)
    c.hollow(body.buffer(-2.5), colour, 3)


def bar_fill(c, paint, margin=5):
    body = rect(margin, margin, c.width - margin, c.height - margin, c.height)
    c.fill(body, (paint.light, paint.mid, mix(paint.mid, paint.dark, .4)))
    thickness = c.height - 2 * margin
    c.fill(rect(margin + thickness * .35, margin + thickness * .12, c.width - margin - thickness * .35,
                margin + thickness * .36, 9), p.WHITE, .5)


def knob(c, x, y, radius, paint=CREAM):
    c.shadow(disc(x, y, radius + 1.5), 2, 1)
    c.solid(disc(x, y, radius), paint, 3.5, 2)
    c.hollow(disc(x, y - .5, radius * .4), mix(paint.mid, paint.dark, .6), 1.5)


def switch(c, on):
    trough(c, (GREEN.dark, GREEN.mid, GREEN.mid) if on else DEEP)
    mark = stroke("M22 26 l7 7 l12 -14", 6) if on else stroke("M68 19 l14 14 M82 19 l-14 14", 5.5)
    c.fill(mark, p.WHITE if on else p.TIN_DARK)
    knob(c, 78 if on else 26, 25, 19)


def check_box(c, on):
    body = rect(5, 7, 47, 49, 11)
    c.solid(body, TIN, 2, 2)
    c.hollow(body.buffer(-4), DEEP, 3)
    if on:
        c.stamp(plain(TICK, GREEN), 29, 24, 46)


def text_field(c, rim):
    body = rect(3, 3, c.width - 3, c.height - 3, 14)
    c.solid(body, rim, 2, 2)
    c.hollow(body.buffer(-4), p.WHITE, 4, strength=.25)


def badge(c, paint, symbol=None):
    body = rect(4, 3, c.width - 4, c.height - 5, c.height)
    c.shadow(body.buffer(1.5), 1.5, .8)
    c.solid(body, CREAM, 1.5, 1.8)
    c.solid(body.buffer(-2.5), paint, 2.5, 0)
    if symbol:
        c.stamp(SYMBOLS[symbol], c.width / 2, c.height / 2 - 1.5, c.height * .5, contour=3)


def price_tag(c, paint):
    w, h = c.width, c.height
    body = path(f"M2 {h / 2 - 1} L22 3 H{w - 4} V{h - 6} H22Z", 6) - disc(20, h / 2 - 1.5, 5)
    c.shadow(body.buffer(1.5), 2, 1)
    c.solid(body, paint, 3.5, 2)


def counter(c, icon):
    body = rect(22, 8, c.width - 3, 46, 19)
    c.solid(body, BRASS, 1.5, 2)
    c.hollow(body.buffer(-2.5), DEEP, 3)
    c.stamp(icon, 27, 26, 52)


def _ready_made():
    use = "Round buttons complete with their sign."
    teal = ("pause", "speed", "settings", "home", "restart", "menu", "skip", "sound", "sound_off", "music",
            "music_off", "next", "previous", "question")
    large = [(name, TEAL, name) for name in teal] + [("play", GREEN, "play"), ("speed_on", ORANGE, "speed"),
                                                     ("back", ORANGE, "arrow_left"), ("confirm", GREEN, "tick")]
    small = [("plus", GREEN), ("minus", RED), ("info", BLUE)]
    return [
        *_signed_buttons("close", RED, "cross", 64, "Closes a window; centre it 22 inside the top right corner."),
        *(piece for name, paint, sign in large for piece in _signed_buttons(name, paint, sign, 72, use)),
        *(piece for name, paint in small for piece in _signed_buttons(name, paint, name, 46, use)),
    ]


FILLS = {"green": GREEN, "orange": ORANGE, "teal": TEAL, "red": RED, "gold": GOLD, "blue": BLUE}
BADGES = {"red": RED, "green": GREEN, "teal": TEAL, "orange": ORANGE}
_BAR = Insets(16, 16, 13, 13)

STRETCHED = [
    *_buttons("button", (220, 76), 20, 8, "Text buttons: orange is the screen's main action, teal the rest, green "
              "buys or confirms, red destroys, violet takes a reward break. Label 28 points, 6 above the centre.",
              Insets(30, 30, 30, 36)),
    *_buttons("button_small", (140, 54), 14, 5, "Buttons in rows and under cards; square icon buttons. Label 20 "
              "points, 4 above the centre.", Insets(24, 24, 22, 26)),
    Piece("tab_normal", (180, 60), partial(tab, paint=TEAL, top=11), "Tabs; they stand on a window's top edge.",
          Insets(28, 28, 36, 14)),
    Piece("tab_selected", (180, 60), partial(tab, paint=ORANGE, top=3), "Tabs; they stand on a window's top edge.",
          Insets(28, 28, 36, 14)),
    Piece("tab_disabled", (180, 60), partial(tab, paint=GREY, top=11), "Tabs; they stand on a window's top edge.",
          Insets(28, 28, 36, 14)),
    Piece("bar_back", (240, 30), trough, "Trough of a progress bar or slider.", _BAR),
    *(Piece(f"bar_{name}", (240, 30), partial(bar_fill, paint=paint), "Fills; same size and place as the trough.", _BAR)
      for name, paint in FILLS.items()),
    Piece("slider_back", (280, 26), trough, "A slider's track and its filled part.", Insets(14, 14, 12, 12)),
    Piece("slider_fill", (280, 26), partial(bar_fill, paint=ORANGE), "A slider's track and its filled part.",
          Insets(14, 14, 12, 12)),
    *(Piece(name, (240, 56), partial(text_field, rim=rim), "Text entry; dark text.", even(22))
      for name, rim in (("text_field", TIN), ("text_field_active", ORANGE))),
    *(Piece(f"badge_{name}", (40, 40), partial(badge, paint=paint), "A count on a button; widen it for \"NEW\".",
            even(19)) for name, paint in BADGES.items()),
    *(Piece(f"price_tag_{name}", (140, 48), partial(price_tag, paint=paint), "A price or discount, right of the hole.",
            Insets(32, 16, 22, 24)) for name, paint in (("cream", CREAM), ("gold", GOLD), ("green", GREEN),
                                                        ("red", RED))),
    *(Piece(f"counter_{name}", (170, 54), partial(counter, icon=icon), "A currency's counter; widen only. The number "
            "is centred 22 right of the middle.", Insets(58, 24, 26, 26))
      for name, icon in {**icons.CURRENCIES, "wave": icons.flag, "time": icons.clock,
                             "duel_point": icons.duel_point}.items() if name != "star_empty"),
]

FIXED = [
    *_buttons("round", (88, 92), 88, 7, "Blank round buttons; put an icon of about 56 points 5 above the centre."),
    *_ready_made(),
    *(Piece(f"slider_knob_{state}", (48, 50), partial(knob, x=24, y=23, radius=19, paint=paint), "A slider's handle.")
      for state, paint in zip(STATES, (CREAM, GOLD, STEEL))),
    *(Piece(f"switch_{name}", (104, 52), partial(switch, on=name == "on"), "A switch.") for name in ("on", "off")),
    *(Piece(f"check_{name}", (54, 54), partial(check_box, on=name == "on"), "A check box.") for name in ("on", "off")),
    Piece("badge_alert", (40, 40), partial(badge, paint=RED, symbol="exclamation"),
          "Something waits; something is done."),
    Piece("badge_done", (40, 40), partial(badge, paint=GREEN, symbol="tick"), "Something waits; something is done."),
    *(Piece(f"page_dot_{name}", (24, 24), partial(badge, paint=paint), "Page marks.")
      for name, paint in (("on", ORANGE), ("off", GREY))),
]
