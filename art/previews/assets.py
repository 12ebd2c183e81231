"""A battle and the title screen, put together as the game would and left in the build folder."""

from functools import cache
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

import palette
from maps.level import SCREEN, TO_GROUND, Level, headings
from pipeline import BUILD, DATA, Job, sheets

IMAGES = DATA / "images"
LEVEL = DATA / "ini/maps/map0.xml"

# By tower place.
TOWERS = {1: "archer::idle135_00", 2: "tower_gunman::fire135_00", 3: "tower_mortar::fire135_00",
          5: "tower_gunman::idle135_02", 6: "archer::idle225_00"}
# Name, lane, point of the lane and health.
CREEPS = (("creep_boiler", 0, 5, 1), ("creep_raider", 1, 7, 1), ("creep_raider", 2, 8, 1), ("creep_gyro", 1, 10, 0.7),
          ("creep_scuttler", 2, 12, 1), ("creep_raider", 0, 15, 0.4), ("creep_scuttler", 1, 20, 0.6),
          ("creep_raider", 2, 23, 0.8), ("creep_boiler", 0, 28, 0.5), ("creep_scuttler", 0, 33, 0.25))
# Frame, position and turn.
ACTION = (("shot_bullet::fly_00", (352, 340), 200), ("shot_bolt::fly_00", (350, 530), 175),
          ("shot_shell::fly_00", (488, 470), 140), ("hit_sparks::play_01", (312, 325), 0),
          ("hit_blast::play_02", (385, 238), 0))
# Portrait, name, rarity and cost.
HAND = (("tower_gunman", "Gunner", 0, 70), ("archer", "Crossbow", 1, 90), ("tower_mortar", "Mortar", 2, 140))
HAND_SCALE = 0.66


def jobs():
    inputs = [Path(__file__), LEVEL, *IMAGES.rglob("*.png"), *IMAGES.rglob("*.jpg")]
    for name, compose in (("battle", _battle), ("title_screen", _title_screen)):
        path = BUILD / f"{name}.png"
        yield Job(name, inputs, [path], lambda compose=compose, path=path: compose().convert("RGB").save(path))


@cache
def _sheet(name):
    return sheets.read_sheet(next(IMAGES.rglob(f"{name}.plist")))


def _picture(name):
    sheet, _, frame = name.rpartition("::")
    return _sheet(sheet)[f"{frame}.png"] if sheet else Image.open(IMAGES / name).convert("RGBA")


def _put(canvas, picture, at, scale=1, turn=0):
    """Centres the picture on a point, counted from the bottom left."""
    picture = _picture(picture) if isinstance(picture, str) else picture
    picture = picture.resize((round(picture.width * scale), round(picture.height * scale)), Image.LANCZOS)
    picture = picture.rotate(turn, Image.BICUBIC, expand=True)
    layer = Image.new("RGBA", canvas.size)
    layer.paste(picture, (round(at[0] - picture.width / 2), round(canvas.height - at[1] - picture.height / 2)))
    canvas.alpha_composite(layer)


def _write(canvas, text, at, size, colour=palette.WHITE):
    font = ImageFont.truetype(str(DATA / "fonts/display.ttf"), size)
    ImageDraw.Draw(canvas).text((at[0], canvas.height - at[1]), text, colour, font, "mm",
                                stroke_width=2 * (colour == palette.WHITE), stroke_fill=palette.INK)


def _put_bar(canvas, back, fill, at, share):
    fill = _picture(fill).copy()
    fill.paste((0, 0, 0, 0), (round(fill.width * share), 0, *fill.size))
    _put(canvas, back, at)
    _put(canvas, fill, at)


def _battle():
    level = Level(LEVEL)
    canvas = Image.open(DATA / level.picture).convert("RGBA")
    units = []
    for index, place in enumerate(level.tower_places):
        units.append((place / TO_GROUND, TOWERS.get(index, "tower_place::idle_00"), 1))
    for name, lane, index, health in CREEPS:
        points = level.routes[0].lanes[lane]
        right, up = headings(points)[index] > 0
        facing = (315 if up else 45) if right else (225 if up else 135)
        units.append((points[index] / TO_GROUND, f"{name}::move{facing:03}_{index % 8:02}", health))
    for at, frame, _ in sorted(units, key=lambda unit: -unit[0][1]):
        _put(canvas, frame, at)
    for at, frame, health in units:
        if health < 1:
            head = _picture(frame).height / 2 - _picture(frame).getbbox()[1]
            _put_bar(canvas, "gamescene::hpbar/hpbar_red1", "gamescene::hpbar/hpbar_red2", at + (0, head + 5), health)
    for frame, at, turn in ACTION:
        _put(canvas, frame, at, turn=turn)
    _put_interface(canvas)
    return canvas


def _put_interface(canvas):
    for index, (counter, text) in enumerate((("life", "18"), ("gear", "245"), ("wave", "3/8"))):
        _put(canvas, f"ui/counter_{counter}.png", (100 + index * 180, 735))
        _write(canvas, text, (122 + index * 180, 735), 26)
    _put(canvas, "ui::speed_normal", (1240, 724))
    _put(canvas, "ui::pause_normal", (1320, 724))
    _put(canvas, "cards::back_1", (470, 72), HAND_SCALE * 0.8, turn=5)
    for index, card in enumerate(HAND):
        _put(canvas, _card(*card), (600 + index * 130, 82), HAND_SCALE)


def _card(portrait, name, rarity, cost):
    card = Image.new("RGBA", (220, 284))

    def at(x, y):
        return card.width / 2 + x, card.height / 2 + y
    _put(card, f"cards::bg_{rarity}", at(0, 0))
    _put(card, f"cards/portraits/{portrait}.png", at(0, 29), 0.59)
    _put(card, f"cards::frame_{rarity}", at(0, 0))
    _put(card, "cards::cost", at(-46, 100))
    _put(card, "cards::progress", at(0, -95))
    _write(card, name, at(0, -61), 24, palette.WOOD_DARK)
    _write(card, str(cost), at(-30, 100), 26)
    return card


def _title_screen():
    canvas, middle = _picture("title/background.jpg"), SCREEN[0] / 2
    _put(canvas, "logo.png", (middle, 668), 0.52)
    _put_bar(canvas, "other::title/progbar1", "other::title/progbar2", (middle, 60), 0.6)
    return canvas
