"""The one palette of the game, as sRGB "#rrggbb". Ours are teal and orange; the raiders are rust and violet."""

TEAL_LIGHT, TEAL, TEAL_DARK = "#5fe0d2", "#14b0aa", "#0b6672"
ORANGE_LIGHT, ORANGE, ORANGE_DARK = "#ffb84d", "#ff8419", "#c4500e"

RUST_LIGHT, RUST, RUST_DARK = "#e2703a", "#b8401f", "#6e2416"
VIOLET_LIGHT, VIOLET, VIOLET_DARK = "#c583ff", "#7d3cc8", "#41206e"

TIN_LIGHT, TIN, TIN_DARK = "#e3ebee", "#aab9c2", "#66788a"
BRASS_LIGHT, BRASS, BRASS_DARK = "#ffe58a", "#f2b632", "#a86f14"
WOOD_LIGHT, WOOD, WOOD_DARK = "#dba668", "#a86c3a", "#654026"
STONE_LIGHT, STONE, STONE_DARK = "#e6dfcd", "#bdb5a4", "#858074"
IRON = "#3b4252"
COPPER = "#d9773f"

INK = "#1d2233"
CREAM = "#fff3d6"
WHITE = "#ffffff"
RED = "#e5392f"
GREEN = "#62c230"
BLUE = "#2f8fe8"
YELLOW = "#ffd83a"
SKY = "#8fd6f5"
SKIN = "#f5bd92"

FIRE = "#ff6a1f"
ICE = "#a5ecff"
SPARK = "#fff27a"
POISON = "#a4f03c"


def rgb(colour):
    """The colour's three channels, each 0 to 255."""
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def linear(colour):
    """The colour's three channels as amounts of light, 0 to 1, which is what a renderer wants."""
    channels = [channel / 255 for channel in rgb(colour)]
    return tuple(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels)


def mix(first, second, amount):
    """The colour that lies `amount` (0 to 1) of the way from `first` to `second`."""
    return "#" + "".join(f"{round(a + (b - a) * amount):02x}" for a, b in zip(rgb(first), rgb(second)))
