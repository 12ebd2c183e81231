"""The effects that the game's code asks for by name, and the marks that show what ails a unit."""

from functools import partial
from pathlib import Path

from effects import pictures
from interface import icons
from interface.piece import Piece, icon_piece
from pipeline import ART, DATA, Job, sheets

FOLDER = DATA / "images/effects"


def _frames(pattern, count, size, paint):
    return [Piece(pattern.format(index + 1), size, partial(paint, time=index / count), "") for index in range(count)]


MARKS = {"ice": icons.ice, "fire": icons.fire, "poison": icons.poison, "electro": icons.electro,
         "velocity": icons.snail, "rage": pictures.fury, "dodge": icons.feather, "reflection": icons.reflection}
SHEETS = {
    "splash": _frames("splash1_{:04}", 11, (48, 48), pictures.dust),
    "lighting": _frames("lighting{:04}", 6, (160, 48), pictures.bolt),
    "electro": _frames("electro_man_{:04}", 4, (64, 64), pictures.crackle),
    "fire2": _frames("fire2_{:04}", 10, (64, 70), pictures.flames),
    "status": [
        *(icon_piece(name, icon, 22, "") for name, icon in MARKS.items()),
        *_frames("heal_{:02}", 19, (62, 66), pictures.healing),
        *_frames("fumes_{}", 8, (48, 48), pictures.fumes),
        *_frames("snow_{}", 8, (48, 48), pictures.snow),
        *_frames("daze_{}", 6, (72, 40), pictures.daze),
        Piece("bubble", (88, 80), pictures.bubble, ""),
    ],
}
LOOSE = [*(Piece(f"ice{n}", (60, 34), partial(pictures.frost_patch, seed=n), "") for n in (1, 2, 3)),
         Piece("ice_block", (72, 84), pictures.ice_block, "")]


def _write_sheet(plist, pieces):
    sheets.write_sheet(plist, {f"{piece.name}.png": piece.render() for piece in pieces})


def _loose_files():
    return {FOLDER / f"{piece.name}.png": piece for piece in LOOSE}


def _write_loose():
    for file, piece in _loose_files().items():
        piece.render().save(file, optimize=True)


def jobs():
    sources = [ART / "palette.py", Path(__file__), Path(pictures.__file__), Path(icons.__file__)]
    for name, pieces in SHEETS.items():
        plist = FOLDER / f"{name}.plist"
        yield Job(name, sources, sheets.sheet_files(plist), partial(_write_sheet, plist, pieces))
    yield Job("loose", sources, list(_loose_files()), _write_loose)
