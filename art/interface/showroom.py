"""Sample screens put together from the finished files, to judge the kit as a player would meet it."""

from PIL import Image, ImageDraw, ImageFont

import palette as p
from interface import fonts
from pipeline import BUILD, DATA

PICTURE = BUILD / "showroom.png"


class Screen:
    def __init__(self, pictures, insets):
        self._pictures, self._insets = pictures, insets
        self.image = Image.open(DATA / "images/ui/backdrop.jpg").convert("RGBA")

    def put(self, name, x, y, size=None, text="", points=28, rise=0):
        picture = self._pictures[name]
        if size:
            picture = _stretch(picture, self._insets[name], size) if self._insets[name] else picture.resize(size)
        self.image.alpha_composite(picture, (x - picture.width // 2, y - picture.height // 2))
        self.write(text, x, y - rise, points)

    def write(self, text, x, y, points, colour=p.WHITE, font=fonts.DISPLAY):
        ImageDraw.Draw(self.image).text((x, y), text, colour, ImageFont.truetype(str(font), points), "mm",
                                        stroke_width=2 * (colour == p.WHITE), stroke_fill=p.INK)

    def card(self, rarity, x, y, name, icon):
        self.put(f"cards::bg_{rarity}", x, y)
        self.put(icon, x, y - 26)
        self.put(f"cards::frame_{rarity}", x, y)
        self.write(name, x, y + 61, 18, p.WOOD_DARK)
        self.put("cards::progress", x, y + 95, text="8/10", points=18)
        self.put("cards::cost", x - 46, y - 100)
        self.write("120", x - 30, y - 100, 24)
        self.put("cards::level", x + 68, y - 96, text="3", points=22, rise=3)


def _stretch(picture, insets, size):
    def cuts(length, first, last):
        return [(0, first), (first, length - last), (length - last, length)]

    result = Image.new("RGBA", size)
    for (x0, x1), (u0, u1) in zip(cuts(picture.width, *insets[:2]), cuts(size[0], *insets[:2])):
        for (y0, y1), (v0, v1) in zip(cuts(picture.height, *insets[2:]), cuts(size[1], *insets[2:])):
            result.paste(picture.crop((x0, y0, x1, y1)).resize((u1 - u0, v1 - v0)), (u0, v0))
    return result


def _collection(s):
    s.put("images/ui/rail", 683, 40, (1366, 80))
    s.put("ui::back_normal", 50, 44)
    for i, name in enumerate(("gold", "gear", "fuel", "star")):
        s.put(f"images/ui/counter_{name}", 640 + i * 195, 32)
        s.write("1250", 655 + i * 195, 32, 22)
        s.put("ui::plus_normal", 715 + i * 195, 34)
    for i, (state, text) in enumerate((("selected", "Towers"), ("normal", "Герои"), ("disabled", "Robot"))):
        s.put(f"images/ui/tab_{state}", 180 + i * 180, 122, text=text, points=24, rise=-4)
    s.put("images/ui/window_dark", 450, 450, (860, 620))
    for rarity, (name, icon) in enumerate((("Riveter", "tower"), ("Огнемёт", "fire"), ("Frost Coil", "ice"),
                                           ("Ironhand", "robot"))):
        s.card(rarity, 162 + rarity * 192, 315, name, f"icons::{icon}")
        s.put(f"cards::back_{rarity}" if rarity else "cards::slot", 162 + rarity * 192, 575)
    s.put("images/ui/window", 1120, 430, (460, 620))
    s.put("images/ui/title_plate", 1110, 135, (320, 72), "Настройки", rise=2)
    s.put("ui::close_normal", 1325, 145)
    for y, icon, control in ((225, "music", "switch_on"), (310, "sound", "check_on")):
        s.put("images/ui/panel", 1120, y, (370, 84))
        s.put(f"icons::small/{icon}", 975, y - 4)
        s.write(icon.title(), 1060, y - 4, 24, p.WOOD_DARK)
        s.put(f"ui::{control}", 1235, y - 4)
    s.put("images/ui/inset", 1120, 425, (364, 130))
    s.write("Fires hot rivets at ground and sky.", 1120, 390, 22, p.WOOD_DARK, fonts.FOLDER / "roboto_cn.ttf")
    s.put("images/ui/slider_back", 1120, 445)
    s.put("images/ui/slider_fill", 1070, 445, (180, 26))
    s.put("ui::slider_knob_normal", 1155, 447)
    s.put("images/ui/text_field", 1050, 535, (220, 56))
    s.put("images/ui/button_small_green_normal", 1235, 537, text="Buy", points=20, rise=4)
    s.put("images/ui/button_orange_normal", 1120, 630, (300, 84), "To battle!", rise=6)


def _victory(s):
    s.put("images/logo", 400, 160, (686, 266))
    s.put("images/ui/window", 1050, 410, (540, 560))
    s.put("images/ui/ribbon_orange", 1050, 150, (560, 92), "Victory!", 34, 10)
    for x, y, name in ((930, 275, "star"), (1050, 260, "star"), (1170, 275, "star_empty")):
        s.put(f"icons::large/{name}", x, y)
    s.put("images/ui/inset", 1050, 440, (440, 170))
    s.put("shop::icons/gold4", 950, 435)
    s.put("images/ui/price_tag_gold", 1140, 440, text="+250", points=24, rise=2)
    s.put("images/ui/button_violet_normal", 935, 590, text="Double", rise=6)
    s.put("images/ui/button_teal_normal", 1165, 590, text="Дальше", rise=6)
    for i, name in enumerate(("cardpack_green", "cardpack_gold", "open_cardpack_violet")):
        s.put(f"shop::cardpack/{name}", 150 + i * 245, 490)
    s.put("other::title/progbar1", 400, 710)
    s.put("other::title/progbar2", 400, 710)


def write(groups):
    pictures = {group.prefix + name: picture for group in groups for name, picture in group.read().items()}
    insets = {group.prefix + piece.name: piece.insets for group in groups for piece in group.pieces}
    page = Image.new("RGB", (1366, 2 * 768))
    for index, compose in enumerate((_collection, _victory)):
        screen = Screen(pictures, insets)
        compose(screen)
        page.paste(screen.image, (0, index * 768))
    page.save(PICTURE)
