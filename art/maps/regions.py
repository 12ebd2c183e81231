"""What sets each region apart: its colours, and which props grow there and how often."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Region:
    # Dark, middling and light.
    ground: tuple
    road: tuple
    rock: tuple
    leaves: tuple
    # Deep, shallow and foam.
    water: tuple
    bank: str
    # Prop names with their weights: what makes woods, what lies about in the open, and what is trodden underfoot.
    woods: dict
    litter: dict
    cover: dict
    # How much of the open land the woods take, 0 to 1.
    wooded: float = 0.5
    has_cracks: bool = False
    has_water_plants: bool = False
    # Laid on roofs, rocks and boughs.
    snow: str = None


REGIONS = {
    "meadow": Region(
        ground=("#6ba358", "#91bd65", "#bad27c"), road=("#bf9a62", "#e2c58c", "#f0dcaa"),
        rock=("#938e8c", "#b5ac9c", "#d6cab0"), leaves=("#2f8a4e", "#55a83f", "#8cc63f"),
        water=("#3497bd", "#6cccd2", "#e8fdfb"), bank="#a8834f",
        woods={"oak": 6, "pine": 4, "blossom": 0.6}, litter={"bush": 6, "boulder": 3, "stump": 1, "toadstools": 1},
        cover={"tuft": 7, "flowers": 2.5, "pebbles": 0.6}, has_water_plants=True),
    "canyon": Region(
        ground=("#d39a5e", "#e2b274", "#eec98e"), road=("#b98455", "#f1dcb0", "#f9ebc8"),
        rock=("#b25c3c", "#cf7a4a", "#e5a066"), leaves=("#3f8a5a", "#62a355", "#a9ad55"),
        water=("#1fa3b0", "#6fdcc8", "#f0fff0"), bank="#a5623c",
        woods={"hoodoo": 3, "cactus": 5, "boulder": 2}, litter={"cactus": 2, "boulder": 4, "ribs": 0.7, "scrap": 1},
        cover={"tuft": 2, "pebbles": 3}, wooded=0.3, has_cracks=True),
    "snowfield": Region(
        ground=("#bcd3e8", "#d9e6f2", "#eef3f8"), road=("#8d93a6", "#b7b4b8", "#cfcbc8"),
        rock=("#6c7c98", "#8898b2", "#a8b6ca"), leaves=("#22645e", "#2f7d6c", "#7fa6a6"),
        water=("#3f8fcf", "#93d8f0", "#ffffff"), bank="#8fb0d0",
        woods={"pine": 9, "dead_tree": 1}, litter={"boulder": 4, "ice": 3, "stump": 1},
        cover={"drift": 3, "pebbles": 1, "tuft": 1}, snow="#f2f7fc"),
    "ash": Region(
        ground=("#6f6877", "#857d88", "#9d9398"), road=("#5a5060", "#b5a69e", "#cabbaf"),
        rock=("#403a4e", "#554d62", "#6e657a"), leaves=("#4a3c48", "#6a5058", "#8c6a60"),
        water=("#ffc93c", "#ff6a1f", "#a8281a"), bank="#3a2e3c",
        woods={"dead_tree": 5, "basalt": 4, "vent": 0.7}, litter={"boulder": 3, "scrap": 2, "crystals": 2, "ribs": 0.6},
        cover={"pebbles": 4, "embers": 1.5, "tuft": 1}, wooded=0.35, has_cracks=True),
}
