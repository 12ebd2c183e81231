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
    # The packed earth of a courtyard, where the road's pale dust would read as snow or concrete.
    yard: str = None


REGIONS = {
    "meadow": Region(
        ground=("#6ba358", "#91bd65", "#bad27c"), road=("#bf9a62", "#e2c58c", "#f0dcaa"),
        rock=("#938e8c", "#b5ac9c", "#d6cab0"), leaves=("#2f8a4e", "#55a83f", "#8cc63f"),
        water=("#3497bd", "#6cccd2", "#e8fdfb"), bank="#a8834f",
        woods={"oak": 6, "pine": 4, "blossom": 0.6}, litter={"bush": 6, "boulder": 3, "stump": 1, "toadstools": 1},
        cover={"tuft": 7, "flowers": 2.5, "pebbles": 0.6}, has_water_plants=True),
    "canyon": Region(
        ground=("#c68f5e", "#d6a872", "#e4c08c"), road=("#b98455", "#e9d0a2", "#f2dfb8"),
        rock=("#b25c3c", "#cf7a4a", "#e5a066"), leaves=("#3f8a5a", "#62a355", "#a9ad55"),
        water=("#1fa3b0", "#6fdcc8", "#f0fff0"), bank="#a5623c",
        woods={"hoodoo": 3, "cactus": 5, "boulder": 2}, litter={"cactus": 2, "boulder": 4, "ribs": 0.3, "scrap": 1},
        cover={"tuft": 2, "pebbles": 1.5}, wooded=0.3, has_cracks=True, yard="#ddb582"),
    "snowfield": Region(
        ground=("#abc2da", "#cad7e4", "#e0e6ec"), road=("#8d93a6", "#b9aea4", "#cdc3b6"),
        rock=("#6c7c98", "#8898b2", "#a8b6ca"), leaves=("#22645e", "#2f7d6c", "#7fa6a6"),
        water=("#3f8fcf", "#93d8f0", "#ffffff"), bank="#8fb0d0",
        woods={"pine": 9, "dead_tree": 1}, litter={"boulder": 4, "ice": 3, "stump": 1},
        cover={"drift": 3, "pebbles": 1, "tuft": 1}, snow="#f2f7fc"),
    "ash": Region(
        ground=("#787075", "#938a88", "#ada29a"), road=("#665a5c", "#c4b3a2", "#d6c6b2"),
        rock=("#47424f", "#5f5866", "#7d747e"), leaves=("#4a3c48", "#6a5058", "#8c6a60"),
        water=("#ff9d2a", "#f0561c", "#7a2018"), bank="#5a2e2c",
        woods={"dead_tree": 5, "basalt": 4, "vent": 0.7}, litter={"boulder": 3, "scrap": 2, "crystals": 2, "ribs": 0.3},
        cover={"pebbles": 4, "embers": 1.5, "tuft": 1}, wooded=0.35, has_cracks=True, yard="#a8917e"),
}
