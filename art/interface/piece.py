"""A piece of the kit: how to draw it, and what a layout's author needs to know about it."""

from dataclasses import dataclass
from typing import Callable, NamedTuple, Optional

from interface.canvas import Canvas


class Insets(NamedTuple):
    """The borders of a nine-slice piece that keep their size when it is stretched."""

    left: int
    right: int
    top: int
    bottom: int


def even(inset):
    return Insets(inset, inset, inset, inset)


@dataclass(frozen=True)
class Piece:
    """Neighbouring pieces with the same size and `use` share a row of the documentation."""

    name: str
    size: tuple
    draw: Callable[[Canvas], None]
    use: str
    insets: Optional[Insets] = None

    def render(self):
        canvas = Canvas(*self.size)
        self.draw(canvas)
        return canvas.render()


def icon_piece(name, icon, size, use):
    return Piece(name, (size, size), lambda c: c.stamp(icon, size / 2, size * .49, size * .94), use)
