"""The coloured icons. Each is a function that paints a canvas on a grid of 100 by 100."""

from functools import partial

import palette as p
from interface.canvas import (BLUE, BRASS, CREAM, DEEP, FIRE, GOLD, GREEN, GREY, ICE, IRON, NIGHT, ORANGE, RED, STEEL,
                              TEAL, TIN, VIOLET, WHITE, WOOD, Paint, enamel)
from interface.geometry import (arc, around, both_sides, cog, disc, grow, mirror, move, oval, path, polar, rect, ring,
                                soften, star, stroke, turn, union)
from interface.symbols import ARROW, CROSS, PLUS, TICK, plain

HEART = path("M50 92 C20 70 6 53 6 35 C6 9 39 3 50 27 C61 3 94 9 94 35 C94 53 80 70 50 92Z", 4)
SHIELD = path("M50 6 C62 14 74 17 88 17 C90 56 80 80 50 95 C20 80 10 56 12 17 C26 17 38 14 50 6Z", 3)
DROP = path("M50 2 C62 26 82 42 82 62 C82 103 18 103 18 62 C18 42 38 26 50 2Z", 3)
FLAME = path("M47 3 C68 14 72 30 70 41 C75 39 79 34 80 28 C98 60 84 93 50 93 C16 93 5 62 25 34 C26 41 29 45 33 46 "
             "C32 30 50 22 47 3Z", 1.5)
BOLT = path("M42 5 H78 L59 37 H86 L30 100 L42 56 H16Z", 2)
TOWER = path("M20 10 H34 V21 H43 V10 H57 V21 H66 V10 H80 V38 L72 45 L78 90 H22 L28 45 L20 38Z", 2)
STAR = star(50, 54, 54, 27, radius=5)


def gear(c):
    c.solid(cog(50, 50, 46) - disc(50, 50, 11), Paint(p.WHITE, p.mix(p.TIN, p.SKY, .5), p.TIN_DARK), 5)
    c.solid(ring(50, 50, 24, 11), TEAL, 3)


def gold(c):
    c.solid(disc(50, 50, 43), GOLD, 5)
    c.hollow(disc(50, 49, 31), (p.mix(p.BRASS, p.ORANGE, .6), p.BRASS), 3, p.ORANGE_DARK, .8)
    emblem = move(grow(TOWER - rect(42, 62, 58, 99, 8), .52), 0, -1)
    c.fill(move(emblem, 1, 2.5), p.ORANGE_DARK)
    c.fill(emblem, (p.CREAM, p.SPARK, p.YELLOW))
    c.glint(25, 22, 6)


def heart(c, paint=RED):
    c.solid(HEART, paint, 7)
    c.glint(26, 29, 9)


def full_star(c):
    c.solid(STAR, GOLD, 5)
    facet = path("M50 54 L50 0 L66 32Z")
    c.fill(around(facet, 5, 50, 54) & STAR, p.ORANGE, .33)
    c.glint(42, 33, 6, -62)


def empty_star(c):
    c.solid(STAR, IRON, 3)
    c.hollow(STAR.buffer(-3), DEEP, 5)


def ticket(c):
    tilt = partial(turn, angle=-22)
    c.solid(tilt(soften(rect(6, 25, 94, 75, 6) - both_sides(disc(5, 50, 9)), 2)), VIOLET)
    c.fill(tilt(union(rect(71, y, 74, y + 6, 1.5) for y in range(29, 68, 9))), p.CREAM)
    c.solid(tilt(star(43, 51, 21, 10, radius=1.5)), GOLD, 2, 1.5)


def key(c):
    body = ring(50, 22, 24, 10) | rect(43, 40, 57, 102, 5) | rect(50, 72, 73, 82, 2) | rect(50, 88, 73, 98, 2)
    c.solid(turn(grow(body, .94), 42), GOLD)
    c.solid(turn(rect(38, 47, 62, 56, 4), 42), ORANGE, 2)


def fuel(c):
    c.solid(turn(rect(15, 10, 35, 30, 3), -35, 25, 22), BRASS, 3)
    c.solid(path("M16 38 L42 9 H84 V92 H16Z", 7) - rect(49, 18, 75, 27, 4), RED, 5)
    c.hollow(rect(26, 39, 74, 82, 7), p.mix(p.RED, p.RUST_DARK, .4), 2)
    c.solid(move(grow(DROP, .4), 0, 11), GOLD, 2, 1)


def sword(c, angle=45, paint=ORANGE):
    tilt = partial(turn, angle=angle)
    c.solid(tilt(rect(44, 70, 56, 96)), WOOD, 2)
    c.solid(tilt(path("M50 -10 L63 7 L61 70 H39 L37 7Z", 1.5)), STEEL, 3)
    c.fill(tilt(path("M50 -7 L62 7 L60 70 H50Z")), p.TIN_DARK, .35)
    c.solid(tilt(rect(26, 66, 74, 78, 6)), paint, 3)
    c.solid(tilt(disc(50, 97, 8)), GOLD, 3)


def duel(c):
    sword(c, -45, VIOLET)
    sword(c, 45, TEAL)


def laurel(c):
    """Two sprays of pointed leaves on a stem bent round from a knot at the foot, open at the top."""
    c.solid(both_sides(arc(50, 52, 37, -168, -40, 4)), GOLD, 1.5, 1.5)
    for angle in range(-160, -30, 26):
        x, y = polar(50, 52, 39, angle)
        leaf = disc(x - 6, y, 10) & disc(x + 6, y, 10)
        outer = turn(move(leaf, 0, -3), angle + 40, x, y)
        c.solid(both_sides(outer), GOLD, 3, 1.5)
    c.solid(rect(41, 84, 59, 95, 4), RED, 2)


def duel_point(c):
    """A point won in a duel: the duel's swords inside the winner's wreath, not a level's star."""
    laurel(c)
    c.stamp(duel, 50, 47, 58, contour=5)


def shield(c, paint=BLUE):
    c.solid(SHIELD, STEEL)
    face = SHIELD.buffer(-9)
    c.solid(face, paint, 2, 1.5)
    c.fill(face & rect(50, 0, 100, 100), paint.dark, .3)


def pierce(c):
    shield(c, GREY)
    c.fill(star(48, 52, 24, 9, 6), p.INK)
    c.solid(turn(path("M100 50 L70 29 V43 H2 L10 50 L2 57 H70 V71Z", 1.5), -35), ORANGE, 3, 2.5)


def reflection(c):
    c.solid(rect(70, 8, 90, 92, 7), ICE)
    c.solid(stroke("M15 82 L60 52 L30 30", 13) | path("M6 10 L46 14 L22 48Z", 2), ORANGE, 3, 2.5)


def feather(c):
    vane = path("M88 7 C46 8 20 36 24 74 C62 78 90 50 88 7Z") - path("M92 48 L60 48 L84 60Z M34 18 L40 44 L46 12Z")
    c.solid(soften(vane, 1), TEAL)
    c.solid(stroke("M13 89 Q36 54 68 28", 6), CREAM, 1.5, 1.2)


def ice(c):
    arm = stroke("M50 50 V10", 10) | stroke("M38 18 L50 29 L62 18", 8)
    c.solid(around(arm, 6) | disc(50, 50, 14), ICE, 3)


def fire(c):
    c.solid(FLAME, FIRE, 5)
    c.fill(move(grow(DROP, .55), 0, 15), (p.YELLOW, p.SPARK, p.CREAM))


def poison(c):
    c.solid(DROP, GREEN, 6)
    c.fill(oval(50, 60, 18, 15) | rect(40, 66, 60, 82, 3), p.CREAM)
    c.fill(both_sides(disc(42.5, 61, 5)) | both_sides(rect(45.5, 76, 48, 83)), GREEN.edge)


def boot(c):
    c.solid(path("M38 14 H72 V48 C86 52 95 60 94 78 H34Z", 4), ORANGE)
    c.solid(rect(31, 75, 96, 88, 5), CREAM, 3)
    c.solid(path("M52 50 C30 58 20 52 18 44 C8 40 8 34 11 31 C3 26 3 18 5 12 C22 22 52 22 52 50Z", 1), WHITE, 3)


def snail(c):
    c.solid(path("M3 86 C16 72 58 76 66 66 V42 C68 26 94 26 94 46 C94 70 92 86 70 86Z", 2), GREEN)
    c.solid(disc(40, 48, 31), ORANGE, 5)
    c.fill(stroke("M41 49 C50 46 48 62 37 60 C22 56 28 32 44 33 C62 35 66 62 52 73", 4.5), p.RUST_DARK)
    c.fill(disc(84, 44, 4), p.INK)


def target(c):
    for radius, paint in ((43, RED), (31, WHITE), (20, RED), (8, WHITE)):
        c.solid(disc(50, 50, radius), paint, radius / 10, 0)


def blast(c):
    c.solid(star(50, 50, 50, 28, 9, 1.5), FIRE)
    c.fill(turn(star(50, 50, 30, 16, 7, 1), 12), (p.CREAM, p.YELLOW))


def shells(c):
    for x, y in ((21, 10), (50, 0), (79, 10)):
        c.solid(move(path("M0 7 C9 16 11 26 11 36 H-11 C-11 26 -9 16 0 7Z", 2), x, y), ORANGE, 3)
        c.solid(rect(x - 12, y + 36, x + 12, y + 80, 3), BRASS, 3)


def rocket(c):
    def upright(shape):
        return turn(shape, 40, 50, 50)

    c.solid(upright(path("M39 76 H61 C61 92 54 100 50 110 C46 100 39 92 39 76Z", 1)), GOLD, 2)
    c.solid(upright(path("M36 50 L19 70 V86 L38 76 H62 L81 86 V70 L64 50Z", 2)), RED, 2)
    c.solid(upright(path("M50 -8 C72 12 70 50 63 78 H37 C30 50 28 12 50 -8Z", 2)), TIN, 4)
    c.solid(upright(path("M50 -8 C59 0 64 10 66 21 H34 C36 10 41 0 50 -8Z", 1)), RED, 2)
    c.solid(upright(disc(50, 41, 9)), TEAL, 2)


def hourglass(c):
    glass = path("M25 16 H75 C75 40 58 44 57 50 C58 56 75 60 75 84 H25 C25 60 42 56 43 50 C42 44 25 40 25 16Z")
    c.solid(glass, ICE, 3)
    c.fill(glass.buffer(-4) & (rect(0, 30, 100, 52) | path("M50 62 L80 84 H20Z") | rect(48.5, 40, 51.5, 80)), p.ORANGE)
    c.solid(rect(17, 7, 83, 19, 5) | rect(17, 81, 83, 93, 5), WOOD, 3)


def clock(c):
    c.solid(rect(39, 4, 61, 18, 4), BRASS, 3)
    c.solid(disc(50, 55, 39), ORANGE)
    c.hollow(disc(50, 55, 29), p.CREAM, 3)
    c.fill(around(rect(48.5, 29, 51.5, 34, 1), 4, 50, 55), p.WOOD)
    c.fill(stroke("M50 39 V55 L62 63", 6), p.INK)


def stun(c):
    c.solid(turn(oval(50, 54, 43, 25) - oval(50, 52, 34, 16), -15), VIOLET, 2)
    for x, y, size in ((68, 27, 20), (19, 46, 17), (55, 72, 25)):
        c.solid(star(x, y, size, size / 2, radius=1.5), GOLD, 3)


def wings(c):
    wing = path("M48 62 C44 34 22 34 4 18 C2 32 6 40 13 45 C10 54 16 60 24 61 C24 72 38 78 48 72Z", 1)
    c.solid(both_sides(wing), Paint(p.WHITE, p.TIN_LIGHT, p.BLUE))
    c.fill(both_sides(stroke("M15 45 L29 50", 2.5) | stroke("M26 61 L36 61", 2.5)), p.TIN_DARK)
    c.solid(disc(50, 64, 12), BLUE, 3)


def skull(c):
    c.solid(soften(oval(50, 43, 40, 36) | rect(29, 60, 71, 92, 7), 3), CREAM, 5)
    c.fill(both_sides(path("M22 38 L45 47 C46 66 18 66 22 38Z", 2)) | path("M50 58 L57 71 H43Z", 1.5), p.INK)
    c.fill(both_sides(rect(41, 79, 44.5, 93, 1)), p.INK)
    c.fill(both_sides(disc(34, 51, 3.5)), p.VIOLET_LIGHT)


def lock(c, shackle="M31 50 V32 C31 6 69 6 69 32 V50"):
    c.solid(stroke(shackle, 12), STEEL, 3)
    c.solid(rect(14, 43, 86, 92, 11), GOLD, 5)
    c.fill(disc(50, 62, 8) | path("M47 62 H53 L56 80 H44Z", 1.5), GOLD.edge)


def tea_break(c):
    """A steaming cup on its saucer: what a reward costs the player."""
    c.solid(oval(47, 85, 42, 9), CREAM, 3)
    c.solid(stroke("M70 50 C91 46 92 72 66 74", 8), CREAM, 3)
    cup = path("M13 45 H79 C79 69 67 83 46 83 C25 83 13 69 13 45Z", 2)
    c.solid(cup, CREAM, 4)
    c.fill(cup & rect(0, 56, 100, 63), p.VIOLET)
    c.hollow(oval(46, 46, 29, 6), p.mix(p.WOOD, p.ORANGE, .35), 2)
    for x, top in ((35, 12), (55, 18)):
        c.solid(stroke(f"M{x} 36 C{x - 8} 29 {x + 8} {top + 10} {x} {top}", 4.5), WHITE, 2, 1.2)


def hand(c):
    palm = union([rect(29, 5, 47, 62, 9), rect(46, 33, 61, 62, 7.5), rect(60, 37, 74, 64, 7), rect(73, 43, 86, 68, 6.5),
                  path("M29 52 H86 C86 72 80 76 78 84 H38 C34 76 29 70 29 52Z"), stroke("M16 52 L40 75", 16)])
    c.solid(palm, WHITE, 4)
    c.fill(stroke("M47 38 V52 M60.5 42 V54 M73.5 47 V57", 2.4), p.TIN_DARK)
    c.solid(rect(33, 81, 83, 94, 5), ORANGE, 3)


def flag(c):
    c.solid(oval(28, 87, 19, 7), TIN, 2)
    c.solid(path("M30 16 C50 4 64 26 92 16 L80 36 L92 56 C64 66 50 44 30 56Z", 1.5), TEAL)
    c.solid(rect(23, 12, 33, 88, 4), WOOD, 2)
    c.solid(disc(28, 12, 7), GOLD, 2)


def wrench(c):
    head = soften(disc(50, 18, 24) - rect(40, -10, 60, 20, 5), 2)
    c.solid(turn(head | rect(41, 30, 59, 70), 45), STEEL)
    c.solid(turn(rect(38, 54, 62, 104, 11) - disc(50, 92, 4.5), 45), ORANGE)


def trophy(c):
    c.solid(both_sides(stroke("M28 22 H11 C10 42 20 50 34 51", 8)), BRASS, 2)
    c.solid(path("M24 9 H76 C78 42 70 58 56 63 V70 L66 79 H34 L44 70 V63 C30 58 22 42 24 9Z", 2), GOLD, 5)
    c.solid(rect(26, 77, 74, 93, 4), WOOD, 3)
    c.fill(star(50, 34, 16, 8, radius=1), p.ORANGE_DARK, .8)


def medal(c, paint):
    band = path("M16 6 H40 L62 46 H38Z", 2)
    c.solid(mirror(band), ORANGE, 2)
    c.solid(band, TEAL, 2)
    c.solid(disc(50, 63, 30), paint)
    c.hollow(star(50, 64, 21, 10, radius=1.5), paint.dark, 2)


def crown(c):
    c.solid(path("M9 30 L32 50 L50 18 L68 50 L91 30 L82 78 H18Z", 2), GOLD)
    c.solid(both_sides(disc(12, 30, 7)) | disc(50, 18, 8), GOLD, 2)
    c.solid(rect(15, 72, 85, 87, 5), BRASS, 3)
    c.solid(star(50, 56, 12, 8, 2, 1), RED, 2)


def gift(c):
    c.solid(both_sides(stroke("M49 30 C38 0 10 14 28 29Z M28 29 H49", 8)), GOLD, 2)
    c.solid(rect(16, 44, 84, 92, 6), TEAL)
    c.solid(rect(9, 31, 91, 50, 5), TEAL, 3)
    c.solid(rect(41, 30, 59, 92, 2), GOLD, 3)


def chest(c):
    c.solid(rect(10, 48, 90, 88, 5), WOOD)
    c.solid(path("M8 50 C6 20 18 15 30 15 H70 C82 15 94 20 92 50Z", 2), WOOD)
    c.solid(both_sides(rect(19, 14, 31, 89, 3)) | rect(7, 45, 93, 55, 3), BRASS, 2)
    c.solid(rect(39, 40, 61, 68, 6), STEEL, 3)
    c.fill(disc(50, 51, 4) | rect(48, 51, 52, 61, 1), p.INK)


def shop(c):
    c.solid(rect(15, 36, 85, 90, 4), WOOD)
    c.hollow(rect(24, 44, 76, 72, 2), NIGHT)
    c.solid(rect(10, 70, 90, 79, 3), CREAM, 2)
    for i in range(5):
        top, bottom = 16 + i * 13.6, 5 + i * 18
        stripe = path(f"M{top} 11 h13.6 L{bottom + 18} 40 h-18Z") | disc(bottom + 9, 41, 9)
        c.solid(stripe, WHITE if i % 2 else RED, 2.5, 1)


def quests(c):
    c.solid(rect(15, 12, 85, 93, 8), WOOD)
    c.solid(rect(23, 22, 77, 84, 3), CREAM, 2, 1)
    c.solid(rect(34, 6, 66, 24, 5), STEEL, 3)
    for y in (38, 55, 72):
        c.fill(stroke(f"M30 {y} l4 4 l7 -9", 4.5), GREEN.mid)
        c.fill(stroke(f"M49 {y} H69", 4.5), p.WOOD)


def cards(c, front=TEAL):
    card = rect(27, 14, 73, 84, 7)
    for angle, paint in ((-16, ORANGE), (16, VIOLET), (0, front)):
        c.solid(turn(card, angle, 50, 100), CREAM, 2, 2.5)
        c.solid(turn(card.buffer(-5), angle, 50, 100), paint, 2, 0)
    c.solid(cog(50, 49, 15) - disc(50, 49, 5), CREAM, 2, 1.2)


def tower(c):
    c.solid(TOWER, TEAL, 5)
    c.solid(rect(23, 37, 77, 47, 4), ORANGE, 2)
    c.fill(rect(41, 60, 59, 99, 9) & TOWER, p.INK)
    c.solid(rect(16, 84, 84, 93, 4), TIN, 2)


def hero(c):
    c.solid(path("M44 28 C36 2 70 0 88 16 C72 14 62 18 58 30Z", 1), ORANGE, 3)
    c.solid(path("M16 58 C14 10 86 10 84 58 V84 L62 93 H38 L16 84Z", 4), STEEL, 5)
    c.fill(path("M25 50 H75 V63 L57 67 V93 H43 V67 L25 63Z", 2), p.INK)
    c.solid(rect(45, 21, 55, 57, 4), BRASS, 2)


def robot(c):
    c.solid(rect(47, 12, 53, 30) | rect(5, 48, 95, 72, 6), TIN, 2)
    c.solid(disc(50, 13, 8), ORANGE, 2)
    c.solid(rect(15, 28, 85, 90, 16), TEAL, 5)
    c.hollow(rect(23, 41, 77, 64, 11), p.INK, 1)
    c.fill(both_sides(disc(37, 52.5, 7)), (p.WHITE, p.YELLOW))
    c.fill(union(rect(x, 71, x + 6, 81, 2) for x in (33.5, 42.5, 51.5, 60.5)), DEEP)


def world_map(c):
    c.solid(path("M7 24 L36 15 L64 24 L93 15 V78 L64 87 L36 78 L7 87Z", 2), CREAM, 3)
    c.fill(path("M36 15 L64 24 V87 L36 78Z"), p.WOOD_LIGHT, .45)
    c.fill(union(disc(x, y, 3.3) for x, y in ((19, 71), (24, 61), (34, 57), (44, 61), (54, 60), (62, 54))), p.TEAL_DARK)
    c.fill(stroke("M66 31 L81 46 M81 31 L66 46", 7), p.RED)


def full_screen(c):
    """A screen whose picture reaches out to its corners."""
    c.solid(rect(36, 76, 64, 92, 4), STEEL, 2)
    c.solid(rect(6, 12, 94, 80, 8), IRON)
    c.hollow(rect(14, 20, 86, 72, 4), (p.BLUE, p.ICE), 3)
    corners = union(stroke(d, 8) for d in ("M23 38 V28 H34", "M66 28 H77 V38", "M23 54 V64 H34", "M66 64 H77 V54"))
    c.solid(corners, GOLD, 2, 1.5)


def globe(c):
    c.solid(disc(50, 50, 43), BLUE, 5)
    land = path("M14 20 L46 14 L50 30 L36 42 L48 56 L40 84 L26 60 L10 46Z M62 24 L92 24 L94 70 L72 76 L70 54 L56 44Z",
                4)
    c.solid(land & disc(50, 50, 42), GREEN, 2, 0)


def calendar(c):
    c.solid(rect(11, 16, 89, 91, 9), CREAM)
    c.solid(rect(11, 16, 89, 60, 9) & rect(0, 0, 100, 38), RED, 2, 1)
    c.solid(both_sides(rect(26, 7, 36, 27, 5)), STEEL, 2)
    c.solid(star(50, 65, 23, 11, radius=2), GOLD, 2)


def scout(c):
    c.solid(rect(38, 34, 62, 56), IRON, 2)
    c.solid(both_sides(path("M22 15 H42 L47 64 H7Z", 5)), TEAL)
    for x in (27, 73):
        c.solid(disc(x, 66, 21), BRASS, 3)
        c.hollow(disc(x, 66, 14), (p.BLUE, p.ICE), 2)
        c.glint(x - 4, 61, 4.5)


def purse(c):
    c.solid(path("M30 8 L44 14 L52 7 L68 10 L60 30 C96 50 98 92 50 92 C2 92 4 50 40 30Z", 3), WOOD, 6)
    c.solid(rect(35, 26, 65, 35, 4), RED, 2)
    c.stamp(gear, 50, 63, 44)


def with_mark(icon, mark):
    """The icon with a small second one in its corner."""
    def draw(c):
        c.stamp(icon, 45, 45, 88)
        c.stamp(mark, 73, 72, 50, contour=7)
    return draw


def resistance(element):
    def draw(c):
        shield(c, IRON)
        c.stamp(element, 50, 49, 56)
    return draw


def heap(icon, rows):
    """A pyramid of the icon, `rows` high."""
    def draw(c):
        size = 100 / (1 + .56 * (rows - 1))
        for row in range(rows):
            for i in range(row + 1):
                y = 52 + (row - (rows - 1) / 2) * size * .42
                c.stamp(icon, 50 + (i - row / 2) * size * .56, y, size, (row * 23 + i * 37) % 40 - 20)
    return draw


def _brim(c, icon, rows, size):
    for y, places in rows:
        for x in places:
            c.stamp(icon, x, y, size, (x * 7 + y * 3) % 50 - 25, 5)


def crate(icon):
    """A crate brimming with the icon."""
    def draw(c):
        _brim(c, icon, ((24, (50,)), (35, (36, 64)), (47, (26, 74, 50))), 33)
        c.solid(rect(13, 54, 87, 92, 3), WOOD, 3, 1)
        c.fill(rect(13, 67, 87, 68.2) | rect(13, 79, 87, 80.2), p.WOOD_DARK, .7)
        c.solid(both_sides(rect(10, 53, 20, 93, 2)) | rect(8, 51, 92, 59, 2), TIN, 2, 1)
        for x in (15, 85):
            c.rivet(x, 87, 1.8)
        c.stamp(icon, 50, 75, 26)
    return draw


def hoard(icon):
    """An open chest that spills the icon."""
    def draw(c):
        lid = path("M15 56 L9 20 C9 4 91 4 91 20 L85 56Z", 3)
        c.solid(lid, BRASS, 2, 1)
        c.hollow(lid.buffer(-5), DEEP, 3)
        c.fill(disc(50, 42, 24), p.SPARK, .8, 8, lid.buffer(-5))
        _brim(c, icon, ((29, (42, 58)), (39, (31, 69, 50)), (50, (23, 77, 41, 59))), 26)
        c.solid(rect(10, 56, 90, 90, 4), TEAL, 3, 1)
        c.solid(both_sides(rect(19, 56, 28, 91, 2)) | rect(7, 53, 93, 62, 3), BRASS, 2, 1)
        c.solid(rect(42, 57, 58, 77, 5), STEEL, 2, 1)
        c.fill(disc(50, 65, 3) | rect(48.6, 65, 51.4, 72, 1), p.INK)
        _brim(c, icon, ((83, (15, 85)), (86, (71,))), 24)
    return draw


electro = plain(BOLT, GOLD)
upgrade = plain(turn(ARROW, -90), GREEN)
health = partial(heart, paint=GREEN)
ELEMENTS = {"ice": ice, "fire": fire, "poison": poison, "electro": electro, "velocity": snail}

CURRENCIES = {"gear": gear, "gold": gold, "life": heart, "star": full_star, "star_empty": empty_star, "ticket": ticket,
              "key": key, "fuel": fuel}
THINGS = {
    "lock": lock, "unlock": partial(lock, shackle="M31 50 V26 C31 4 62 4 68 21"), "tea_break": tea_break, "hand": hand,
          "clock": clock,
    "hourglass": hourglass, "yes": plain(TICK, GREEN), "no": plain(CROSS, RED), "add": plain(PLUS, GREEN),
    "upgrade": upgrade, "sell": purse, "flag": flag, "wrench": wrench, "skull": skull, "wings": wings, "sword": sword,
    "shield": shield, "target": target, "duel": duel, "trophy": trophy, "crown": crown,
    "medal_1": partial(medal, paint=GOLD), "medal_2": partial(medal, paint=STEEL),
    "medal_3": partial(medal, paint=enamel(p.COPPER)), "gift": gift, "chest": chest, "shop": shop, "quests": quests,
    "cards": cards, "tower": tower, "hero": hero, "ability": electro, "robot": robot, "map": world_map,
    "full_screen": full_screen, "globe": globe, "calendar": calendar, "scout": scout, "fire": fire, "ice": ice,
    "poison": poison, "blast": blast,
}
# Named after the unit properties that the card screens list.
PARAMETERS = {
    "damage": sword, "health": health, "armor": shield, "armorPenetrate": pierce, "reflection": reflection,
    "dexterity": feather, "radius": target, "range": target, "velocity": boot, "speed": boot, "rate": shells,
    "cooldown": hourglass, "duration": clock, "lifetime": clock, "cost": gear, "splash": blast, "stun": stun,
    "crit": with_mark(sword, blast), "regeneration": with_mark(health, plain(PLUS)), "count": hero, "sky": wings,
    "use_count": cards, "unitcount": hero, "repair": wrench, "stomp": with_mark(boot, blast), "rockets": rocket,
    "upgrade": upgrade, "slow": snail, "ice": ice, "fire": fire, "poison": poison, "electro": electro,
    **{name + "Rate": icon for name, icon in ELEMENTS.items()},
    **{name + "Resist": resistance(icon) for name, icon in ELEMENTS.items()},
    **{name + "Time": with_mark(icon, clock) for name, icon in ELEMENTS.items()},
}
