"""Writes what follows from the kit's pieces: the table of nine-slice insets and the guide for layout authors."""

from itertools import groupby
from pathlib import Path

from pipeline import DATA, ROOT

INSETS = DATA / "ini" / "textures.xml"
GUIDE = ROOT / "docs" / "interface-kit.md"
INTRODUCTION = Path(__file__).with_name("guide.md")


def write_insets(groups):
    rows = [f'    <texture path="{group.prefix}{piece.name}.png" left="{piece.insets.left}" '
            f'right="{piece.insets.right}" top="{piece.insets.top}" bottom="{piece.insets.bottom}"/>'
            for group in groups for piece in group.pieces if piece.insets]
    INSETS.write_text("\n".join(['<?xml version="1.0" encoding="utf-8"?>',
                                 "<!-- Written by ./run assets from art/interface; change the pieces there. -->",
                                 "<textures>", *rows, "</textures>", ""]))


def write_guide(groups):
    lines = [INTRODUCTION.read_text()]
    for group in groups:
        lines += [f"## `{group.prefix}NAME.png`", group.note, "", "| names | size | insets l, r, t, b | use |",
                  "|---|---|---|---|"]
        for (size, insets, use), pieces in groupby(group.pieces, lambda piece: (piece.size, piece.insets, piece.use)):
            names = " ".join(f"`{piece.name}`" for piece in pieces)
            lines.append(f"| {names} | {size[0]}x{size[1]} | {', '.join(map(str, insets or ()))} | {use} |")
        lines.append("")
    GUIDE.write_text("\n".join(lines))
