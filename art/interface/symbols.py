"""The plain white signs that go on buttons, each a shape on a grid of 100 by 100."""

from interface.canvas import RED, WHITE
from interface.geometry import arc, both_sides, cog, disc, mirror, oval, path, rect, ring, stroke, turn, union

ARROW = path("M92 50 L46 8 V33 H12 V67 H46 V92Z", 5)
PLUS = rect(38, 12, 62, 88, 8) | rect(12, 38, 88, 62, 8)
TICK = stroke("M19 53 L41 75 L82 27", 22)
CROSS = turn(rect(38, 5, 62, 95, 9) | rect(5, 38, 95, 62, 9), 45)
SPEAKER = path("M8 35 H26 L54 10 V90 L26 65 H8Z", 4)
NOTES = union([oval(27, 75, 17, 14), oval(70, 68, 17, 14), path("M33 18 L87 8 V68 H76 V30 L44 36 V75 H33Z", 3)])
INFINITY = stroke("M50 50 C36 24 12 30 12 50 C12 70 36 76 50 50 C64 24 88 30 88 50 C88 70 64 76 50 50", 14)
_CHEVRON = stroke("M36 18 L68 50 L36 82", 22)

SHAPES = {
    "pause": both_sides(rect(19, 14, 42, 86, 7)),
    "play": path("M24 5 L98 50 L24 95Z", 8),
    "speed": path("M10 12 L60 50 L10 88Z", 6) | path("M50 12 L102 50 L50 88Z", 6),
    "skip": path("M14 10 L74 50 L14 90Z", 6) | rect(66, 18, 86, 82, 6),
    "settings": cog(50, 50, 44) - disc(50, 50, 15),
    "info": disc(50, 19, 12) | rect(39, 39, 62, 88, 5) | rect(31, 39, 55, 53, 5) | rect(29, 76, 72, 90, 5),
    "question": stroke("M31 31 C31 8 70 8 70 32 C70 46 50 45 50 59", 18) | disc(50, 85, 10.5),
    "exclamation": path("M35 8 H65 L59 64 H41Z", 7) | disc(50, 82, 11),
    "plus": PLUS,
    "minus": rect(12, 38, 88, 62, 8),
    "tick": TICK,
    "cross": CROSS,
    "arrow_right": ARROW,
    "arrow_left": mirror(ARROW),
    "arrow_up": turn(ARROW, -90),
    "arrow_down": turn(ARROW, 90),
    "next": _CHEVRON,
    "previous": mirror(_CHEVRON),
    "sound": SPEAKER | arc(50, 50, 19, 55, 125, 8) | arc(50, 50, 37, 48, 132, 9),
    "music": NOTES,
    "home": path("M50 6 L100 54 H82 V88 H18 V54 H0Z", 4) - rect(40, 60, 60, 99, 7),
    "restart": arc(50, 57, 29, 85, 360, 15) | path("M46 4 L79 28 L46 51Z", 2),
    "menu": union(rect(14, y, 86, y + 16, 8) for y in (16, 42, 68)),
    "edit": turn(path("M37 26 H63 V76 L50 100 L37 76Z", 2) | rect(37, 2, 63, 20, 5), 45),
    "exit": (rect(10, 12, 58, 88, 9) - rect(23, 25, 70, 75, 2)) | path("M96 50 L68 25 V41 H36 V59 H68 V75Z", 3),
    "search": ring(42, 42, 32, 19) | stroke("M64 64 L83 83", 17),
    "infinity": INFINITY,
}


def plain(shape, paint=WHITE):
    return lambda c: c.solid(shape, paint, 4.5, 0)


def struck_out(shape):
    def draw(c):
        plain(shape)(c)
        c.solid(stroke("M16 16 L84 84", 12), RED, 3, 3)
    return draw


SYMBOLS = {name: plain(shape) for name, shape in SHAPES.items()}
SYMBOLS.update(sound_off=struck_out(SHAPES["sound"]), music_off=struck_out(NOTES))
