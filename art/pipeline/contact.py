"""Contact sheets: many pictures side by side with their names, left in the build folder for us to judge."""

from PIL import Image, ImageDraw

from pipeline import BUILD, sheets

WIDTH = 1800
GAP = 8
CAPTION_HEIGHT = 12
LETTER_WIDTH = 6
GROUND = "#7f9487"
# A longer sheet is an animation; a sample of its frames stands for it.
MOST_FRAMES_SHOWN = 160


def write(name, pictures, ground=GROUND, largest=680):
    """Writes {caption: image} as build/art/NAME.png, shrinking any picture with a side over `largest`."""
    cells, x, y, row_height = [], GAP, GAP, 0
    for caption, picture in pictures.items():
        picture = picture.convert("RGBA")
        picture.thumbnail((largest, largest), Image.LANCZOS)
        width = max(picture.width, len(caption) * LETTER_WIDTH)
        if x + width > WIDTH:
            x, y, row_height = GAP, y + row_height + GAP, 0
        cells.append((caption, picture, x, y))
        x, row_height = x + width + GAP, max(row_height, picture.height + CAPTION_HEIGHT)

    page = Image.new("RGBA", (WIDTH, y + row_height + GAP), ground)
    for caption, picture, x, y in cells:
        page.alpha_composite(picture, (x, y + CAPTION_HEIGHT))
        ImageDraw.Draw(page).text((x, y), caption, fill="white")
    BUILD.mkdir(parents=True, exist_ok=True)
    page.convert("RGB").save(BUILD / f"{name}.png", compress_level=1)


def write_for_files(name, paths):
    """The contact sheet of whatever pictures and sprite sheets are among the files."""
    pictures = {}
    for path in filter(lambda path: path.exists(), paths):
        if path.suffix == ".plist" and path.with_suffix(".png") in paths:
            frames = list(sheets.read_sheet(path).items())
            for frame, picture in frames[::1 + len(frames) // MOST_FRAMES_SHOWN]:
                pictures[f"{path.stem}::{frame.removesuffix('.png')}"] = picture.crop(picture.getbbox())
        elif path.suffix in (".png", ".jpg") and path.with_suffix(".plist") not in paths:
            pictures[f"{path.parent.name}/{path.name}"] = Image.open(path)
    if pictures:
        write(name, pictures)
