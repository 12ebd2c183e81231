"""A sheet for every model, a note of its measures, and a card portrait for those that want one."""

import hashlib
from functools import partial
from pathlib import Path

import numpy as np
from PIL import Image

from models.kit import catalogue
from models.kit.parts import Pose
from models.render import icons, portraits, sprites, studio
from pipeline import ART, DATA, Job, contact, sheets

RENDERER = [*studio.SOURCES, Path(sprites.__file__)]
ICONS = DATA / "images/units/creep_icons.plist"


def jobs():
    for model in catalogue.models().values():
        if model.kind.clips:
            outputs = sheets.sheet_files(sheet_path(model)) + ([_measures_path(model)] if _is_unit(model) else [])
            poses = list(model.poses().values())
            recipe = fingerprint(model, poses[1::5] + poses[:1]) + repr((model.kind.clips, model.kind.shadow,
                                                                         model.kind.outline))
            yield Job(model.name, RENDERER, outputs, partial(_make_sheet, model), recipe)
        if model.kind.portrait:
            recipe = fingerprint(model, [_portrait_pose(model)]) + repr(portraits.backdrop(model.name))
            if model.kind.portrait_drop is not None:
                recipe += repr(model.kind.portrait_drop)
            if model.kind.portrait_shadow is not None:
                recipe += f"shadow {model.kind.portrait_shadow!r}"
            if knees := _portrait_knees(model):
                recipe += f"knees {np.round(knees, 2).tolist()!r}"
            yield Job(f"{model.name}.portrait", [*RENDERER, Path(portraits.__file__)], [portrait_path(model.name)],
                      partial(_make_portrait, model), recipe)
    enemies = [model for model in catalogue.models().values() if model.name.startswith(("creep_", "boss_"))]
    yield Job("enemy_icons", [*RENDERER, Path(icons.__file__)], sheets.sheet_files(ICONS),
              partial(_make_icons, enemies), "".join(fingerprint(model, [icons.POSE]) for model in enemies))


def sheet_path(model):
    return DATA / "images" / model.kind.folder / f"{model.name}.plist"


def portrait_path(name):
    return DATA / "images/cards/portraits" / f"{name}.png"


def _is_unit(model):
    return any(clip.has_facings for clip in model.kind.clips)


def _measures_path(model):
    return ART / "models/measures" / f"{model.name}.txt"


def fingerprint(model, poses):
    """Stands in for the model's sources, so that a change to the kit rebuilds only the models that it alters."""
    digest = hashlib.sha256()
    for pose in poses:
        for piece in model.pieces(pose):
            numbers = np.append(piece.matrix, [np.abs(piece.shape.vertices).sum(), piece.shape.bevel])
            digest.update(repr(piece.paint).encode() + np.floor(numbers * 50 + 0.37).astype(np.int64).tobytes())
    return digest.hexdigest()


def _make_sheet(model):
    frames = sprites.render_frames({name: model.pieces(pose) for name, pose in model.poses().items()},
                                   model.kind.shadow, sprites.OUTLINE_WIDTH if model.kind.outline else 0)
    sheets.write_sheet(sheet_path(model), frames)
    _reduce_colours(sheet_path(model))

    seen = np.any([np.array(frame.getchannel("A")) for frame in frames.values()], axis=0)
    box = Image.fromarray(seen).getbbox()
    contact.write(f"models.{model.name}", {name[:-4]: frame.crop(box) for name, frame in frames.items()}, "#9cc06a")
    if _is_unit(model):
        _measures_path(model).write_text(_measures(model))


def _reduce_colours(plist):
    """Models have few paints: 256 colours look the same and take a quarter of the room."""
    texture = plist.with_suffix(".png")
    reduced_colours(Image.open(texture)).save(texture, optimize=True)


def reduced_colours(picture):
    """The picture in 256 colours, each of them the mean of the pixels that it stands for. The quantizer now and then
    hands back a colour far from all of its pixels (a hot pink for a patch of orange), which would show as specks."""
    picture = picture.convert("RGBA")
    reduced = picture.quantize(256, Image.Quantize.LIBIMAGEQUANT)
    indices = np.array(reduced).ravel()
    pixels = np.array(picture).reshape(-1, 4).astype(float)
    counts = np.bincount(indices, minlength=256)[:256]
    means = np.stack([np.bincount(indices, pixels[:, channel], minlength=256)[:256] for channel in range(4)], axis=1)
    colours = np.array(reduced.getpalette("RGBA"), float).reshape(-1, 4)[:256]
    colours = np.pad(colours, ((0, 256 - len(colours)), (0, 0)))
    used = counts > 0
    colours[used] = means[used] / counts[used, None]
    reduced.putpalette(np.round(colours).astype(np.uint8).tobytes(), "RGBA")
    return reduced


def _make_icons(models):
    pictures = icons.render({f"{model.name}.png": model.pieces(icons.POSE) for model in models})
    sheets.write_sheet(ICONS, pictures)
    _reduce_colours(ICONS)


def _portrait_pose(model):
    return model.kind.portrait_pose or portraits.POSE


def _portrait_face(model):
    """The head and the eyes by which the portrait frames a face, or None for a model without one."""
    pose = _portrait_pose(model)
    eyes = model.root.marks("eye", pose)
    return (model.root.pieces_of(model.root.holder("eye"), pose), eyes) if eyes else None


def _portrait_knees(model):
    """Where the knees are, by which the portrait frames a figure from the knees up, or None where none are marked."""
    return model.root.marks("knee", _portrait_pose(model)) or None


def _make_portrait(model):
    drop = portraits.DROP if model.kind.portrait_drop is None else model.kind.portrait_drop
    picture = portraits.render(model.pieces(_portrait_pose(model)), portraits.backdrop(model.name), drop,
                               _portrait_face(model), model.kind.portrait_shadow, _portrait_knees(model))
    picture.save(portrait_path(model.name), optimize=True)


def _measures(model):
    """What a unit's description needs to know of its pictures, in the forms that the game reads."""
    def point(position):
        return "{}x{}".format(*(round(value) for value in studio.project(position)))

    heights = np.concatenate([piece.points() for piece in model.pieces()])[:, 2]
    lines = [f"head {point((0, 0, heights.max()))}", f"body {point((0, 0, (heights.min() + heights.max()) / 2))}"]
    muzzles = [f"{facing},{facing},{point(position)}" for facing in catalogue.FACINGS
               for position in model.root.marks("muzzle", Pose("fire", 0, facing))]
    if muzzles:
        lines.append("bullet_params " + "|".join(muzzles))
    for clip in model.kind.clips:
        stem = clip.name + ("045" if clip.has_facings else "")
        lines.append(f"animate_{stem} Animate[{clip.frames / 12:.2f},"
                     f"[folder:{model.name}::,indexes:{stem}_.png,00:{clip.frames - 1:02}]]")
    return "\n".join(lines) + "\n"
