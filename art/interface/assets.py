"""The interface kit: which pieces go into which files."""

from dataclasses import dataclass
from functools import partial
from pathlib import Path
from typing import Optional

from PIL import Image

from interface import cards, controls, fonts, guide, icons, logo, markers, panels, showroom
from interface.canvas import Canvas
from interface.piece import Piece, icon_piece
from interface.symbols import SYMBOLS
from pipeline import ART, DATA, Job, sheets

IMAGES = DATA / "images"
BACKDROP = IMAGES / "ui" / "backdrop.jpg"
SQUARE = IMAGES / "square.png"


@dataclass(frozen=True)
class Group:
    """Pieces that a layout names as `prefix` + name + ".png": frames of the sheet `plist`, or else loose files."""

    name: str
    prefix: str
    pieces: list
    plist: Optional[Path] = None
    remark: str = ""

    @property
    def note(self):
        return f"The sheet `{self.plist.relative_to(DATA)}`. {self.remark}".strip() if self.plist else self.remark

    def files(self):
        if self.plist:
            return sheets.sheet_files(self.plist)
        return [DATA / f"{self.prefix}{piece.name}.png" for piece in self.pieces]

    def write(self):
        if self.plist:
            pictures = {f"{piece.name}.png": piece.render() for piece in self.pieces}
            sheets.write_sheet(self.plist, pictures, untrimmed=pictures)
        else:
            for piece, file in zip(self.pieces, self.files()):
                piece.render().save(file, optimize=True)

    def read(self):
        if self.plist:
            return {name.removesuffix(".png"): picture for name, picture in sheets.read_sheet(self.plist).items()}
        return {piece.name: Image.open(file) for piece, file in zip(self.pieces, self.files())}


def _sheet(name, pieces, remark=""):
    return Group(name, f"{name}::", pieces, IMAGES / "ui" / f"{name}.plist", remark)


def _icons():
    kinds = (("Currencies.", icons.CURRENCIES), ("Things.", icons.THINGS), ("White signs for buttons.", SYMBOLS))
    large = {name: {**icons.CURRENCIES, **icons.THINGS}[name]
             for name in ("star", "star_empty", "trophy", "chest", "gift", "skull", "lock", "ticket")}
    return [
        *(icon_piece(name, icon, 88, use) for use, kind in kinds for name, icon in kind.items()),
        *(icon_piece(f"small/{name}", icon, 40, "The same, beside text.") for _, kind in kinds
          for name, icon in kind.items()),
        *(icon_piece(f"large/{name}", icon, 144, "For results and rewards.") for name, icon in large.items()),
    ]


GROUPS = [
    Group("stretched", "images/ui/", panels.STRETCHED + controls.STRETCHED,
          remark="Loose files. Beside them lies `backdrop.jpg` (1366x768), the ground of full-screen menus."),
    _sheet("ui", controls.FIXED + panels.FIXED),
    _sheet("icons", _icons(), "Take the size nearest to what you need. The tip of `hand` is at anchor 0.39, 0.93."),
    _sheet("cards", cards.PIECES, "The setting `resourceCards` is `cards::`."),
    _sheet("shop", cards.SHOP),
    _sheet("gamescene", markers.BATTLE, "The setting `resourceGameSceneFolder` is `gamescene::`."),
    _sheet("map", markers.MAP, "The setting `resourceWorldMap` is `map::`."),
    Group("other", "other::", markers.OTHER, IMAGES / "other.plist"),
    Group("quest", "images/quest/", markers.QUEST_ROWS, remark="Loose files."),
    Group("logo", "images/", [Piece("logo", (914, 354), logo.logo, "The game's name."),
                              Piece("icon", (256, 256), logo.window_icon, "The window's icon.")],
          remark="Loose files. `square.png` is one white pixel, to tint and scale."),
]


def _write_grounds():
    canvas = Canvas(1366, 768)
    panels.backdrop(canvas)
    canvas.render().convert("RGB").save(BACKDROP, quality=93, subsampling=0)
    Image.new("RGBA", (1, 1), "white").save(SQUARE)


def _write_tables():
    guide.write_insets(GROUPS)
    guide.write_guide(GROUPS)


def jobs():
    folder = Path(__file__).parent
    sources = [ART / "palette.py", *(file for file in folder.glob("*.py") if file.name != "showroom.py")]
    made = [BACKDROP, *(file for group in GROUPS for file in group.files())]
    return [
        Job("fonts", [folder / "fonts.py", folder / "geometry.py"], [fonts.DISPLAY, *fonts.COPIES], fonts.write_fonts),
        *(Job(group.name, [*sources, fonts.DISPLAY], group.files(), group.write) for group in GROUPS),
        Job("grounds", sources, [BACKDROP, SQUARE], _write_grounds),
        Job("tables", [*sources, guide.INTRODUCTION], [guide.INSETS, guide.GUIDE], _write_tables),
        Job("showroom", [folder / "showroom.py", *made], [showroom.PICTURE], partial(showroom.write, GROUPS)),
    ]
