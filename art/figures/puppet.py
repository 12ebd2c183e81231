"""Joins the model kit to the skeleton writer, so that a figure's bones and parts are all given in the model's space."""

from models.kit.parts import Part, Pose, place
from models.render import sprites, studio
from pipeline import skeleton_preview
from pipeline.skeletons import Skeleton


class Puppet:
    def __init__(self, facing, scale=1, pitch=studio.PITCH):
        self.skeleton = Skeleton()
        self._view, self._pitch = place(turn=-facing, scale=scale), pitch
        self._attachments = {}
        self._hidden = set()

    def bone(self, name, at, parent="root"):
        self.skeleton.bone(name, studio.project((self._view @ (*at, 1))[:3], self._pitch), parent)

    def part(self, slot, bone, name=None, skin="default"):
        """An empty part to build one attachment in. Ask for the slots from back to front."""
        return self._attachments.setdefault((slot, bone, name, skin), Part(self._view))

    def hide(self, slot):
        """The slot starts with nothing shown, until an animation shows one of its pictures."""
        self._hidden.add(slot)

    def write(self, json_path, outline=1.5):
        poses = {key: part.pieces(Pose()) for key, part in self._attachments.items()}
        pictures = sprites.render_frames(poses, False, outline, self._pitch, samples=24)
        for (slot, bone, name, skin), picture in pictures.items():
            self.skeleton.attach(slot, bone, picture, name, skin)
        for slot in self._hidden:
            self.skeleton.hide(slot)
        self.skeleton.write(json_path)
        skeleton_preview.write(json_path)
