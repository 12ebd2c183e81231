"""The game's two fonts, made from Debian's."""

import shutil
from pathlib import Path

import numpy as np
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from shapely import affinity
from shapely.geometry import box
from shapely.geometry.polygon import orient

from interface.geometry import glyph_shape, move, polygons
from pipeline import DATA

FOLDER = DATA / "fonts"
DISPLAY = FOLDER / "display.ttf"
DISPLAY_SOURCE = Path("/usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf")
COPIES = {
    FOLDER / "roboto_cn.ttf": "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Medium.ttf",
    FOLDER / "roboto_cn.copyright.txt": "/usr/share/doc/fonts-roboto-unhinted/copyright",
    FOLDER / "roboto_cn.licence.txt": "/usr/share/common-licenses/Apache-2.0",
    FOLDER / "display.licence.txt": "/usr/share/doc/fonts-rocknroll/copyright",
}

CYRILLIC = range(0x400, 0x460)
CHARACTERS = [*range(0x20, 0x7F), *range(0xA0, 0x180), *CYRILLIC, *map(ord, "–—‘’‚“”„•…€№−∞←→★")]
# All in thousandths of an em.
EXTRA_WEIGHT, SIDE_BEARING, SPACE, ASCENT, DESCENT = 25, 21, 270, 960, 240
# The source draws its Cyrillic narrow, in the square cells of Japanese type.
CYRILLIC_WIDENING = 1.13
# Two letters are drawn together by a share of the room that they have beyond the usual gap.
USUAL_GAP, KERNING_SHARE, LEAST_KERNING, MOST_KERNING = 55, .7, 20, 95


def write_fonts():
    for target, source in COPIES.items():
        shutil.copyfile(source, target)
    _write_display_face()


def _write_display_face():
    """RocknRoll One made heavier and rounder, cut down to Latin and Cyrillic, and spaced anew."""
    source = TTFont(DISPLAY_SOURCE)
    outlines, source_names = source.getGlyphSet(), source.getBestCmap()
    names = {code: f"uni{code:04X}" for code in CHARACTERS if code in source_names}
    scale = 1000 / source["head"].unitsPerEm
    shapes = {name: _thicken(glyph_shape(outlines, source_names[code]), scale, code) for code, name in names.items()}
    shapes = {".notdef": shapes[names[ord("?")]], **shapes}
    # Digits share one width, so that counters and clocks do not jitter.
    digits = [names[ord(digit)] for digit in "0123456789"]
    digit_width = _width(shapes[digits[0]])

    glyphs, metrics = {}, {}
    for name, shape in shapes.items():
        if shape.is_empty:
            glyphs[name], metrics[name] = TTGlyphPen(None).glyph(), (SPACE, 0)
            continue
        advance = round((digit_width if name in digits else _width(shape)) + 2 * SIDE_BEARING)
        bearing = round((advance - _width(shape)) / 2)
        glyphs[name], metrics[name] = _to_glyph(move(shape, bearing - shape.bounds[0], 0)), (advance, bearing)

    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(list(glyphs))
    builder.setupCharacterMap(names)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": "Tinwall Display", "styleName": "Regular",
                            "copyright": source["name"].getDebugName(0),
                            "licenseDescription": "A modified RocknRoll One, under the SIL Open Font License 1.1"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT, fsType=0)
    builder.setupPost()
    builder.addOpenTypeFeatures(_kerning_feature({chr(code): shapes[name] for code, name in names.items()}))
    builder.updateHead(created=source["head"].created, modified=source["head"].modified)
    builder.font.recalcTimestamp = False
    builder.save(DISPLAY)


def _thicken(shape, scale, code):
    if shape.is_empty:
        return shape
    widening = CYRILLIC_WIDENING if code in CYRILLIC else 1
    shape = affinity.scale(shape, scale * widening * .94, scale * .9, origin=(0, 0))
    return move(shape.buffer(EXTRA_WEIGHT), 0, EXTRA_WEIGHT).simplify(.7)


def _kerning_feature(shapes):
    """Kerns pairs of letters, and a letter before a stop, by their silhouettes. Digits keep their columns."""
    heights = np.arange(-DESCENT, ASCENT, 20)
    # Ink at another height is in the way too, the less the farther off it is.
    slack = .6 * np.abs(heights[:, None] - heights[None, :])
    margins = {letter: _margins(shape, heights) for letter, shape in shapes.items()
               if not shape.is_empty and (letter.isalpha() or letter in ".,")}
    rules = []
    for first, (_, after) in margins.items():
        room = (after[:, None] + slack).min(axis=0)
        for second, (before, _) in margins.items():
            if not first.isalpha() or (second.isalpha() and (ord(first) in CYRILLIC) != (ord(second) in CYRILLIC)):
                continue
            kerning = round(min(MOST_KERNING, KERNING_SHARE * ((room + before).min() - USUAL_GAP)))
            if kerning >= LEAST_KERNING:
                rules.append(f"pos uni{ord(first):04X} uni{ord(second):04X} {-kerning};")
    return "languagesystem DFLT dflt; feature kern {" + "\n".join(rules) + "} kern;"


def _margins(shape, heights):
    """The clear width before and after a letter's ink, at each height."""
    left, _, right, _ = shape.bounds
    slices = [shape.intersection(box(left, height - 10, right, height + 10)) for height in heights]
    margins = [(np.inf, np.inf) if ink.is_empty else (ink.bounds[0] - left, right - ink.bounds[2]) for ink in slices]
    return np.array(margins).T + SIDE_BEARING


def _width(shape):
    return shape.bounds[2] - shape.bounds[0]


def _to_glyph(shape):
    pen = TTGlyphPen(None)
    for part in (orient(part, -1) for part in polygons(shape)):
        for ring in (part.exterior, *part.interiors):
            first, *rest = [(round(x), round(y)) for x, y in ring.coords[:-1]]
            pen.moveTo(first)
            for point in rest:
                pen.lineTo(point)
            pen.closePath()
    return pen.glyph()


def letter_shape(letter, x, baseline, size):
    """A letter of the display face as a shape, centred on x."""
    font = TTFont(DISPLAY)
    shape = glyph_shape(font.getGlyphSet(), font.getBestCmap()[ord(letter)])
    shape = affinity.scale(shape, size / 1000, -size / 1000, origin=(0, 0))
    return move(shape, x - shape.bounds[0] - _width(shape) / 2, baseline)
