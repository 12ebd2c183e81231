"""The game server's avatars: card portraits cut round, on a bevelled ring. Computer rivals wear the raiders' rust
and violet, players our teal and orange. Writes server/avatars/, which the server builds into itself."""

import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "art"))
import palette  # noqa: E402

PORTRAITS = ROOT / "data/images/cards/portraits"
OUT = ROOT / "server/avatars"
SIZE = 96
SCALE = 4

RIVALS = {
    "bear": "hero_bear", "bombgirl": "hero_bombgirl", "bugay": "hero_bugay", "dino": "hero_dino",
    "firehair": "hero_firehair", "flamer": "hero_flamer", "incognito": "hero_incognito",
    "ironhand": "hero_ironhand", "jatgirl": "hero_jatgirl", "medic": "hero_medic", "roboboy": "hero_roboboy",
    "sniper": "hero_sniper", "spacemarine": "hero_spacemarine", "valkiriya": "hero_valkiriya",
    "gunman": "tower_gunman", "mortar": "tower_mortar", "frost": "tower_frost", "tesla": "tower_tesla",
    "saw": "tower_saw", "beacon": "tower_beacon", "flak": "tower_flak", "laser": "tower_laser",
    "sniper_tower": "tower_sniper", "barracks": "tower_barracks",
}
PLAYERS = ["archer", "hangar_body_1", "skill_repair", "ability_militia"]


def disc(size, box, fill):
    layer = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(layer).ellipse(box, fill=fill)
    return layer


def avatar(portrait, light, dark):
    big = SIZE * SCALE
    picture = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    # A soft shadow to the lower right, the light being at the upper left.
    shadow = disc(big, (10 * SCALE, 10 * SCALE, big - 2 * SCALE, big - 2 * SCALE), (0, 0, 0, 110))
    picture.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(3 * SCALE)))
    picture.alpha_composite(disc(big, (3 * SCALE, 3 * SCALE, big - 7 * SCALE, big - 7 * SCALE), dark))
    picture.alpha_composite(disc(big, (4 * SCALE, 4 * SCALE, big - 9 * SCALE, big - 9 * SCALE), light))
    inset = 10 * SCALE
    face = Image.open(PORTRAITS / f"{portrait}.png").convert("RGBA")
    face = face.resize((big - 2 * inset - 6 * SCALE,) * 2, Image.LANCZOS)
    mask = disc(face.width, (0, 0, face.width - 1, face.height - 1), (255, 255, 255, 255)).getchannel("A")
    face.putalpha(ImageChops.multiply(face.getchannel("A"), mask))
    picture.alpha_composite(face, (inset, inset))
    # The bevel: a bright rim above, a dark one below.
    rim = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(rim)
    draw.arc((5 * SCALE, 5 * SCALE, big - 10 * SCALE, big - 10 * SCALE), 160, 290, fill=(255, 255, 255, 150),
             width=2 * SCALE)
    draw.arc((5 * SCALE, 5 * SCALE, big - 10 * SCALE, big - 10 * SCALE), 340, 110, fill=(0, 0, 0, 90),
             width=2 * SCALE)
    picture.alpha_composite(rim)
    return picture.resize((SIZE, SIZE), Image.LANCZOS)


def avatars():
    """Each avatar's file name under OUT, and its picture as today's portraits make it."""
    for name, portrait in RIVALS.items():
        yield f"rival_{name}.png", avatar(portrait, palette.VIOLET, palette.RUST_DARK)
    for index, portrait in enumerate(PLAYERS):
        yield f"player_{index}.png", avatar(portrait, palette.ORANGE, palette.TEAL_DARK)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, picture in avatars():
        picture.save(OUT / name, optimize=True)


if __name__ == "__main__":
    main()
