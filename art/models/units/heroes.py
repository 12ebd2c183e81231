"""The heroes of the hero cards: taller than our guards, each known by what it carries."""

import math

import numpy as np

import palette as c
from models.kit import fittings as f
from models.kit import rig, shapes
from models.kit.catalogue import creep
from models.kit.parts import BACKWARD, FORWARD, LEFT_AND_RIGHT, RIGHTWARD, Paint, Pose, glow, matte, metal, place
from models.kit.rig import X, Z

# Heroes stand tall. Their cards frame each by his face, as every card with eyes to show is framed (see
# portraits.placement).
hero = creep.but(scale=1.12, portrait="day")
# One painted steel for Ironhand's gauntlet, which looks the same to every camera, as metal would not.
GAUNTLET_STEEL = c.mix(c.TIN, c.TIN_DARK, 0.55)
PORTRAIT_SHOULDER, PORTRAIT_FIST = (0, -70, 30), (80, 0, 0)
IRONHAND_CARD_GLANCE = (0, 0, 15)
IRONHAND_FIST = "#636e7e"
# His card's gauntlet, a steel warmed toward copper, apart from the card's grey sky.
IRONHAND_CARD_FIST = c.mix(IRONHAND_FIST, c.COPPER, 0.3)
# How much narrower and shorter his card's apron is than his battle's, and how much lower it hangs.
IRONHAND_CARD_APRON = (0.78, 0.72), 2.4
# The darker teal of the folds down the stranger's robe.
INCOGNITO_FOLD = "#145a5a"
# How his card turns him, further to us than the others' turn them, and how far it raises his arms out from his sides,
# in degrees.
INCOGNITO_CARD_FACING, INCOGNITO_CARD_ARMS = 80, 30
# Where his shoulders stand out of his robe, and how thick his sleeves are.
INCOGNITO_SHOULDER, INCOGNITO_SLEEVE = (0, 10, 12.6), 2.5
# The space marine's armoured gloves, a mid grey that parts them from his dark gun.
GAUNTLET_GREY = metal(c.mix(c.TIN, c.TIN_DARK, 0.6))
# How far his gun's barrel leans forward of his fist: about a third of a right angle past upright on his card.
SPACEMARINE_AIM = (-30, 80, 0)
# Where his card bends the elbow of his gun arm and holds his fist, before his chest, and the way the gun points
# from there: down across him to his left hip and a little to us; and how far it is rolled about its barrel.
SPACEMARINE_CARD_ELBOW, SPACEMARINE_CARD_FIST = (2, 17, 6), (15, 8, 8.5)
SPACEMARINE_CARD_AIM, SPACEMARINE_CARD_ROLL = (0.5, -0.9, 0.1), 0
# A dome's outline cut finer than the kit's, for a rim that lies across a face, where the kit's would show steps.
FINE_DOME = [(math.cos(a), math.sin(a)) for a in np.radians(np.arange(0, 91, 5))]
# Each of the humans in cloth wears a colour of his own, so that at the hero button's size they differ by more than
# their heads: Ironhand navy, Firehair charcoal under her flame, the sniper a dark field olive.
NAVY, NAVY_DARK = c.mix(c.BLUE, c.INK, 0.55), c.mix(c.BLUE, c.INK, 0.75)
# Ironhand's beard, an auburn well darker than his orange hair, so that the two part in the light as well.
IRONHAND_BEARD = "#8e3618"
# The space marine's armour, a white that shades to a cool grey, so that he wears none of the teal that the beetle,
# the bear and the stranger share.
ARMOUR = matte(c.mix(c.WHITE, c.TIN, 0.3))
ARMOUR_SHADE = "#9fb3c8"
# The cool grey of the shadow side of white cloth and armour, down the side away from the light and over the lower
# half, so that a white hero keeps his shape against the pale rays; and the bearings, from ahead round to the left
# side (+y) and behind, that it covers on a hero turned as his card turns him.
COOL_SHADE, SHADOW_SIDE = "#b6c2d3", (-5, 200)
# Firehair's charcoal is a dark blue, so that her suit does not read as black and her arms still part from her body
# on the smallest card.
CHARCOAL = "#3a4568"
# The pilot's flying suit, a pale sand between her skin and her dark boots, well apart from the bear's brown fur and
# the sniper's olive.
JUMPSUIT = "#b89a68"
# How far apart her jet pack's tanks stand, each from her middle, so that both show beside her; and how much bigger
# her head is than the other girls'.
JET_TANKS, JATGIRL_HEAD = 12.6, 1.1
# Where her card sets each tank, back and out from her middle: in behind her shoulders, where her body overlaps
# them, so that neither stands out beside her arm as a canister in her hand. The one on her right is further out,
# so that its top shows beside her head from the card's side.
JATGIRL_CARD_TANKS = {-1: (7.4, 8.4), 1: (8.4, 12.4)}
# Her card's suit, a khaki well darker than her skin and lighter than her hair; its tanks, a red enamel apart from
# the stoker's darker fuel red; how much bigger its flames burn, and how far each leans out from her: short and
# nearly straight down, so that they burn clear of the picture's bottom and are not taken for wings; and their
# paints there, a white-hot core in a yellow flame.
JATGIRL_CARD_SUIT = c.mix(c.WOOD, c.STONE_DARK, 0.5)
JATGIRL_CARD_TANK, JATGIRL_CARD_FLAME = Paint(c.RED), (1.15, 10)
JATGIRL_CARD_CORE, JATGIRL_CARD_TONGUE = c.mix(c.SPARK, c.WHITE, 0.6), c.mix(c.ORANGE_LIGHT, c.SPARK, 0.45)
OLIVE = c.mix(c.GREEN, c.WOOD_DARK, 0.62)
# Roboboy's tin, a deep steel blue that stands apart from the pale rays behind him, enamelled so that its lights
# are soft.
BLUE_STEEL = Paint(c.mix(c.TIN_DARK, c.BLUE, 0.3))
# His helmet is a tenth bigger than his round body would give him, so that his face is not lost over it.
ROBOBOY_HEAD = 1.1
# His rocket fist, a bright blue of his own tin with orange knuckles, so that it is not taken for Ironhand's steel
# gauntlet; and the arm that fires it, a blue darker than his body, so that it parts from his chest.
ROBOBOY_FIST, ROBOBOY_ARM = c.mix(c.BLUE, c.TIN, 0.3), Paint(c.mix(BLUE_STEEL.colour, c.INK, 0.3))
# How the stoker's card holds his flame nozzle up before him, inside the picture with him in its middle.
FLAMER_HOLD = (0, -55, -20)
# How much bigger Tin Tim's card draws his fist than his battle does, where it sits on his rocket there (low enough
# that a frame over the top of the picture, as the hero button's is, leaves its fingers whole), and how far it is
# turned about his forearm, so that its four fingers face us.
ROBOBOY_CARD_FIST, ROBOBOY_CARD_FIST_AT, ROBOBOY_CARD_FIST_ROLL = 1.38, (5.4, 0, -1.5), -60
# How far off his wrist his card holds that fist up: near enough that it and his antenna stand clear of the top of
# the picture, whose edge the hero room's list crops.
ROBOBOY_CARD_FIST_OFF = 9.5
# How far his card's flame sets its light core out towards us, along the card camera's line of sight as the nozzle
# holds the flame (the way to that camera there), and how big the core is.
FLAMER_CARD_CORE, FLAMER_CARD_TOWARDS = (2.5, 1), (0.73, -0.17, 0.66)
# How round his card's shoulders are, at the tops of his sleeves.
FLAMER_CARD_SHOULDER = 3.5
# The way his card's hose runs from the side of his tank, round his hip and across his belly, up to his nozzle.
FLAMER_CARD_HOSE = ((-12, -6.6, 12), (-8, -12.4, 7), (0, -14.6, 3.4), (9, -11.6, 2.4), (14.2, -2, 2.4),
                    (14.6, 7, 3.6), (13.6, 13, 6), (12.6, 14.6, 8.4))
# The bear's card holds his gun slantwise across his chest in both paws, its whole side turned to us: its butt at his
# right hip and its muzzle up past his left shoulder, turned a little to us, so that its dark bore shows; where these
# two lie on his trunk, and how thick its barrel is.
BEAR_CARD_BUTT, BEAR_CARD_MUZZLE, BEAR_CARD_BORE = (16.4, 4.4, 4), (5.4, -22.4, 35.4), 2.2
# Its stock, a dark red varnished wood apart from his fur; his right paw closes round its grip and his left under its
# fore-end, at these lengths along it; his elbows bend out from his sides to reach them.
BEAR_CARD_WOOD, BEAR_CARD_HOLDS, BEAR_CARD_ELBOWS = c.mix(c.RUST_DARK, c.WOOD_DARK, 0.3), (15, 31), (3, 4, -7)
# His arms are a fur well darker than his chest, so that they stand apart from it where they cross it.
BEAR_ARM = c.mix(c.WOOD, c.WOOD_DARK, 0.6)
# The arm on his shadow side is a step lighter, so that it keeps apart from his shaded flank.
BEAR_SHADED_ARM = c.mix(c.WOOD, c.WOOD_DARK, 0.3)
# His card's fur is one clean brown, a little lighter than in battle, his arms hardly darker than his chest, where
# the battle's darker shades read as dirt on a small card.
BEAR_CARD_FUR, BEAR_CARD_ARM = "#b87a44", "#b07440"
# And his belly and his snout a pale honey, so that his face and his chest part from the brown of his arms and gun.
BEAR_CARD_BELLY = c.mix(c.WOOD_LIGHT, c.CREAM, 0.45)
# How long the sniper's rifle is, butt to muzzle: longer than he is wide by far.
RIFLE = 53
# His card shows him holding it slantwise before him in both hands, its butt clear of the picture's corner: his right
# hand round the wrist of the stock behind the trigger, his left under the fore-stock. His arms are turned to reach
# those two points of the rifle as it lies there.
SNIPER_CARD_RIFLE = {"at": (6.88, 8.82, 3.75), "turn": (0, -30, -83.7)}
SNIPER_CARD_RIGHT, SNIPER_CARD_LEFT = (30, 3.6, -82.7), (-16.6, -52.2, 8.4)
# The rifle there is shorter at the muzzle, so that it keeps clear of the picture's side at his head's size with him
# in the picture's middle, where the longer one pushed him to the right.
SNIPER_CARD_LENGTH = RIFLE - 14
# Where along it the fingers of his left hand curl round the fore-stock.
SNIPER_CARD_FINGERS = (21.5, 23.1, 24.7)
# The dark wood of his rifle's stock, and the lighter, warmer wood of his card's, which parts from his dark coat. His
# card frames him from this height up, above his knees, so that his long legs do not leave him smaller than the
# others; and it gives him a coat broader at the shoulders, (radius, height) up from his hips, with a belt round it.
SNIPER_WOOD, SNIPER_CARD_WOOD = c.mix(c.WOOD_DARK, c.INK, 0.25), c.mix(c.WOOD, c.WOOD_LIGHT, 0.25)
SNIPER_CARD_FRAME = 13
SNIPER_CARD_COAT = [(9.15, -8), (7.45, 2), (9.4, 11.5), (7.2, 15.6), (5.2, 17.3)]
# How far the dino's card turns its head to us, and tips its snout up out of its forward lean.
DINO_GLANCE = (0, -8, -40)
# Its head, a quarter bigger than its body would give it, and the dark green shadow under its jaw and round its legs.
DINO_HEAD, DINO_SHADOW = 1.25, "#2c5e2a"
# Its hide, a leaf green softer than the kit's, so that it sits among the other heroes' paints; and the deeper green
# of its arms and legs, so that they part from its body where they cross it.
DINO_GREEN, DINO_LIMB = "#5f9f45", "#2f6f32"
# Its thighs, a mid green a little lighter than its hide and well lighter than its feet and arms, so that its legs
# part from its body, its arms and its dark underside.
DINO_THIGH = c.mix(DINO_GREEN, c.CREAM, 0.18)
# How far up and forward its card holds its arms, clear of its knees.
DINO_CARD_ARMS = (1.2, 0, 3)
# The brown leather strap that runs from the saddle over its shoulder and across its chest to the other hip.
DINO_STRAP = c.mix(c.WOOD, c.WOOD_DARK, 0.35)
# How much smaller its head is on its card.
DINO_CARD_HEAD = 0.87
# How far Firehair's saw stands off her hand along its axle.
SAW_OFF = 4.2
# How her card turns the saw on her hand to face us and holds it out beside her, a little bigger, so that its whole
# toothed disc shows clear of her body, big enough to read on a small card.
FIREHAIR_CARD_SAW, FIREHAIR_CARD_SAW_AT, FIREHAIR_CARD_SAW_SIZE = (0, 0, 50), (0, -2.4, 4.8), 1.05
# Where her fist lies, seen from the blade so turned (the blade is scaled about its middle, so the fist's place in
# it shrinks as the blade grows).
FIREHAIR_CARD_FIST = tuple(np.multiply((-2.55, -6.67, 2.14), 0.72 / FIREHAIR_CARD_SAW_SIZE))
# Her card's head of flame, in rows from her brow back: short white-yellow tongues at its front, orange ones behind
# them and at her temples, and tall orange-red ones that stream out behind her, so that it reads as fire, bright at its heart and darkening
# to its tips, and parts from a pale sky in greyscale. Each tongue is (paint, radius at its foot, its path on her head).
FIREHAIR_CARD_FLAMES = (
    (c.mix(c.FIRE, c.RED, 0.45), 3.6, ((-2, 0, 5), (-3.8, -0.6, 8.8), (-6, 0.8, 11.2), (-9, -1, 12.2))),
    (c.mix(c.FIRE, c.RED, 0.45), 3, ((-3, 3.5, 4), (-5.5, 5.4, 7.5), (-8, 5.4, 10), (-11.5, 7.4, 11))),
    (c.mix(c.FIRE, c.RED, 0.45), 3, ((-3, -3.5, 4), (-5.5, -5.4, 7), (-8.5, -5, 9.2), (-12, -7, 9.8))),
    (c.mix(c.FIRE, c.RED, 0.45), 3, ((-6, 0, 1), (-10, 0, 3), (-14, 0.5, 4), (-17.5, 0, 3))),
    (c.ORANGE, 2.7, ((0, 1.8, 5.5), (-0.4, 2.6, 8.2), (-2.2, 1.8, 10.2), (-4.2, 3.2, 11.2))),
    (c.ORANGE, 2.5, ((0, -1.8, 5.5), (-0.4, -2.6, 8.2), (-2.2, -1.8, 10.2), (-4.4, -3.4, 11.2))),
    (c.ORANGE_LIGHT, 2.1, ((1, 4.5, 3.5), (0.4, 6.4, 6), (-1, 6.4, 7.8), (-3.4, 8.2, 8.4))),
    (c.ORANGE_LIGHT, 2.1, ((1, -4.5, 3.5), (0.4, -6.4, 6), (-1, -6.4, 7.6), (-3.4, -8.2, 8))),
    (c.ORANGE, 2, ((1.4, 6.4, 0.6), (0.6, 7.6, 4), (-0.6, 8.4, 7), (-2.4, 9, 8.6))),
    (c.ORANGE, 2, ((1.4, -6.4, 0.6), (0.6, -7.6, 4), (-0.6, -8.4, 7), (-2.4, -9, 8.6))),
    (c.mix(c.SPARK, c.WHITE, 0.15), 2.2, ((2.6, 0, 5.2), (2.6, 0.4, 7.2), (2, -0.4, 8.6), (1.2, 0.6, 9.4))),
    (c.mix(c.SPARK, c.WHITE, 0.15), 1.6, ((1.8, 3, 4.6), (1.8, 3.8, 6.2), (1.1, 3.6, 7.4), (0.2, 4.4, 8))),
    (c.mix(c.SPARK, c.WHITE, 0.15), 1.6, ((1.8, -3, 4.6), (1.8, -3.8, 6.2), (1.1, -3.6, 7.4), (0.2, -4.4, 8))),
)
# His shell, a deep amber; the dark teal collar under it; his bone mandibles; and how much his card draws in his legs.
BUGAY_SHELL, BUGAY_COLLAR, BUGAY_MANDIBLE = c.mix(c.BRASS, c.BRASS_DARK, 0.4), "#0a3f47", "#efe4c8"
BUGAY_CARD_LEGS = 0.9
# His head, a teal darker than the kit's, over a body lighter than it, so that the two part on the smallest card.
BUGAY_HEAD, BUGAY_BODY = c.mix(c.TEAL_DARK, c.INK, 0.25), c.mix(c.TEAL, c.TEAL_LIGHT, 0.3)
# The medic's coat, a pale blue-grey whose shadow side is a cool grey, and her dark brown hair, where most of the
# other humans are red-headed.
MEDIC_COAT = "#d6e1ec"
MEDIC_HAIR = "#5a3a24"
# How far before the middle of her hand her syringe's barrel lies.
MEDIC_GRIP = 2.8
# How high the cross on her chest sits, clear of her belt.
MEDIC_CROSS = 12
# How her card turns the syringe on her hand to stand upright beside her, its needle up, so that it keeps inside the
# picture with her in its middle, where held out level it pushed her aside.
MEDIC_CARD_SYRINGE = (0, -90, 0)
# Bomb Girl's chestnut pigtails, apart from the red of her bandana.
BOMBGIRL_HAIR = c.mix(c.ORANGE, c.WOOD_DARK, 0.55)
# The stoker's fuel tank, a warning red with a black band.
FUEL_RED = c.mix(c.RED, c.RUST_DARK, 0.2)
# The dark grey of his harness and of the cuff at his wrist.
FLAMER_HARNESS = "#3c4048"
# Valkiriya's shield: a deep blue field and a dark bronze rim.
SHIELD_BLUE, SHIELD_RIM = c.mix(c.BLUE, c.INK, 0.25), "#8a5a2b"
# The dino's twin barrels, a light steel banded in red, each mouth a dark steel muzzle round a thin orange rim, and
# the spikes down its back and tail, a deep green darker than its arms.
DINO_GUNMETAL, DINO_MUZZLE, DINO_SPIKE, DINO_BAND = "#a3afbd", "#3b4252", "#255a2c", c.RED
# Its belly and throat, a pale lime well lighter than its hide.
DINO_BELLY = c.mix(DINO_GREEN, c.CREAM, 0.6)
# How its card turns the saddle that carries them.
DINO_CARD_AIM, DINO_CARD_SADDLE = (0, -25, 200), (2, 14, -14)
# Its card's launcher: where it sits on the saddle, out beside the head rather than behind it, and how thick it is.
DINO_CARD_LAUNCHER_AT, DINO_CARD_TUBE = (-3.4, -9, 4), 2.9
# Where its card lifts its head, so that its face sits above its body and not in the middle of it.
DINO_CARD_HEAD_AT = (1.5, 0, 4)
# Its card's crest, an orange apart from its green hide and set this much lower on its back, and its lighter legs.
DINO_CARD_SPIKE, DINO_CARD_CREST = c.ORANGE, 1.5
DINO_CARD_THIGH, DINO_CARD_FOOT = c.mix(DINO_GREEN, c.CREAM, 0.3), c.mix(DINO_LIMB, DINO_GREEN, 0.45)
# Its card's paler belly.
DINO_CARD_BELLY = c.mix(DINO_GREEN, c.CREAM, 0.8)


def _legs(part, hip_height, *rest, **options):
    """The kit's legs, their knees marked halfway up them, so that the hero's card frames him from the knees up."""
    f.legs(part, hip_height, *rest, **options)
    part.mark("knee", (0, 0, hip_height / 2))


def _face(head, radius, skin=c.SKIN, look="smile", brow=c.WOOD_DARK, mouth_lift=0):
    head.ball(radius, matte(skin))
    _features(head, radius, (0.88, 0.38, 0.12), 0.2, look=look, brow=brow, mouth_lift=mouth_lift)


# How each face looks out: how far the inner ends of the brows stand above their outer ends, in degrees round the head
# (raised for a friendly or eager look, lowered for a set one), how far the middle of the mouth dips below its corners,
# and how wide the mouth is.
LOOKS = {
    "smile": (3, 4, 10),
    "grin": (4, 6.5, 13),
    "set": (-6, 1.5, 8),
    # Set brows over a wide, straight mouth, which a face turned aside still shows as a line and not as an open "o".
    "firm": (-6, 0.5, 12),
    "stern": (-8, 0, 8),
}
MOUTH = matte(c.mix(c.RED, c.INK, 0.45))
# Where the hair of a girl's head begins over her face: high enough on her brow that her brows show under it.
HAIRLINE = 2.4


def _features(head, radius, eye, size, centre=(0, 0, 0), look="smile", brow=c.WOOD_DARK, mouth_lift=0):
    """Two eyes, brows and a mouth on a face that is a ball of `radius` round `centre`, its eyes at `eye` (right eye,
    in radii) and `size` radii across; the light in each eye, the brows over them and the mouth under them give each
    hero a look of his own even on the smallest card."""
    eye = np.array(eye)
    for side in LEFT_AND_RIGHT:
        _eye(head, radius * size, c.INK, at=tuple(np.add(centre, eye * (1, side, 1) * radius)), centre=centre,
             shine=True)
    _expression(head, radius, eye, centre, look, brow, mouth_lift)


def _expression(head, radius, eye, centre=(0, 0, 0), look="smile", brow=c.WOOD_DARK, mouth_lift=0):
    """The brows over two eyes at `eye` and its mirror, and the mouth under them, on the ball of a face."""
    azimuth, height = math.atan2(eye[1], eye[0]), math.asin(eye[2] / np.linalg.norm(eye))
    tilt, dip, width = LOOKS[look]

    def on(across, up, lift):
        across, up = math.radians(across), math.radians(up)
        direction = (math.cos(up) * math.cos(across), math.cos(up) * math.sin(across), math.sin(up))
        return tuple(np.add(centre, np.multiply(direction, radius + lift)))

    for side in LEFT_AND_RIGHT:
        middle = math.degrees(side * azimuth)
        over = math.degrees(height) + 21
        head.tube([on(middle - side * 9, over + tilt, 0), on(middle, over + 1.5 + tilt / 2, 0.1),
                   on(middle + side * 9, over, 0)], radius * 0.075, matte(brow), end=radius * 0.05)
    under = math.degrees(height) - 27
    head.tube([on(-width, under + dip, mouth_lift), on(-width / 2, under + dip * 0.25, mouth_lift + 0.05),
               on(0, under, mouth_lift + 0.1), on(width / 2, under + dip * 0.25, mouth_lift + 0.05),
               on(width, under + dip, mouth_lift)], radius * 0.07, MOUTH)


def _eye(head, radius, paint, at, centre=(0, 0, 0), shine=False):
    """An eye, marked as one, so that a check can see that a hero's portrait shows his face, with the way it looks out
    of a head round `centre`: an eye that looks across the camera's line sits on the head's outline. A shining eye
    catches the light in a white dot on its upper side towards the light, off the line from its middle to the card's
    camera, so that the eye still shows its dark there."""
    head.ball(radius, paint, at=at)
    head.mark("eye", at)
    outward = np.subtract(at, centre)
    outward = outward / np.linalg.norm(outward)
    head.mark("gaze", np.add(at, outward))
    if shine:
        towards = outward * 0.62 + np.array((0, -0.5, 0.6))
        towards = towards / np.linalg.norm(towards)
        head.ball(radius * 0.34, glow(c.WHITE), at=tuple(np.add(at, towards * radius * 0.8)))


# His card shows him from three quarters, the gauntlet raised before him with its knuckles turned to be seen.
@hero.but(portrait_pose=Pose("portrait", 0, 124))
def hero_ironhand(model):
    """A broad smith whose right hand is a great iron gauntlet, and who carries his forge's stack on his back."""
    _legs(model, 17, 6, 3.4, matte(NAVY_DARK), f.DARK_TIMBER, stride=30)
    trunk = model.part(*rig.walk(), at=(0, 0, 17))
    trunk.lathe([(10, -2), (12.5, 6), (13, 14), (9, 20)], matte(NAVY))
    # His leather apron lies over his belly in one smooth pad inside a darker hem, hung from straps over his chest,
    # with a pocket on its front. What follows on his trunk sits in parts of its own, in the order it was made, so that
    # his card can change his apron while his battle pictures stay as they were drawn.
    leather, hem = matte(c.WOOD), matte(c.WOOD_DARK)
    apron = trunk.part(rig.keyed("portrait", scale={0: 0}))
    apron.ball((2.6, 9.4, 8.2), hem, at=(10.5, 0, 6.4))
    apron.ball((2.8, 8.6, 7.4), leather, at=(11, 0, 6.6))
    apron.box((0.8, 6, 3.2), hem, at=(13.6, 0, 3.6))
    straps = trunk.part(rig.keyed("portrait", scale={0: 0}))
    for side in LEFT_AND_RIGHT:
        straps.tube([(12.2, side * 5.6, 12), (11.6, side * 6.4, 16), (8.6, side * 7.2, 19.4)], 0.8, hem)
    trunk.part(rig.keyed("portrait", scale={0: 0})).ball(1.2, f.BRASS, at=(13.4, 0, 12))
    # His card's apron is smaller, flatter and lower, down over his lap, where a round pad on his middle read as a
    # pot belly; its straps run on down to it.
    lap = trunk.part(rig.only("portrait"))
    (width, height), low = IRONHAND_CARD_APRON
    for side in LEFT_AND_RIGHT:
        lap.tube([(12.6, side * 4.4, 9), (12.2, side * 5.6, 12), (11.6, side * 6.4, 16), (8.6, side * 7.2, 19.4)],
                 0.8, hem)
    lap.ball((1.9, 9.4 * width, 8.2 * height), hem, at=(11.6, 0, 6.4 - low))
    lap.ball((2, 8.6 * width, 7.4 * height), leather, at=(12, 0, 6.6 - low))
    lap.box((0.8, 6 * width, 3.2 * height), hem, at=(13.2, 0, 3.6 - low * 1.2))
    lap.ball(1.2, f.BRASS, at=(13, 0, 6.6 - low + 7.4 * height - 1.4))
    f.band(trunk.part(), 11.4, 1, 3, f.BRASS)
    # His card turns his head a little further to us than his body, so that his far eye sits inside his head.
    head = trunk.part(rig.swing(6, Z), rig.glance(), rig.keyed("portrait", turn={0: IRONHAND_CARD_GLANCE}),
                      at=(1, 0, 26))
    # His mouth is set in the front of his beard.
    _face(head, 7.6, look="stern", brow=IRONHAND_BEARD, mouth_lift=1.7)
    hair = matte(c.ORANGE_DARK)
    # His hair stands a little above the top of his head, so that no skin shows through it there; its edge across his
    # brow is cut fine, so that it runs smooth over his face.
    head.lathe(FINE_DOME, hair, sides=72, bevel=0, scale=(7.8, 7.8, 5.5), at=(-0.8, 0, 2.6))
    # Thick hair down the back of his head to the neck, ears, and a beard that runs round the jaw on both sides.
    head.ball((6.4, 7.7, 7), hair, at=(-2.6, 0, -0.6))
    # His beard is a darker rust than his hair, so that the two part round his face; a round nose sits above it.
    beard = matte(IRONHAND_BEARD)
    head.ball((5.4, 7.2, 4.2), beard, at=(4.4, 0, -4.6))
    head.ball(1.6, matte(c.mix(c.SKIN, c.RED, 0.12)), at=(7.6, 0, -0.6))
    for side in LEFT_AND_RIGHT:
        head.ball((1.5, 1.3, 2.3), matte(c.SKIN), at=(0.6, side * 7.6, -0.4))
        # Whiskers down each cheek, sunk into the beard so that they run on from it without a lump.
        head.ball((2.6, 1.7, 3.8), beard, at=(2.2, side * 5.5, -3.8))
    f.arm(trunk, -1, (0, 12, 16), 13, 3, matte(NAVY), matte(c.SKIN), cuff=True)
    # His right arm hangs out from his side in a navy sleeve, the gauntlet's cuff round his wrist and the fist, bigger
    # than his head, hanging below it with its knuckles down, its back turned out and its thumb forward; a blow swings
    # it up before him. His card raises it before his chest, its knuckles turned to us.
    shoulder = trunk.part(rig.keyed("portrait", turn={0: PORTRAIT_SHOULDER}), at=(0, 12, 16), turn=(40, 0, 0))
    upper = shoulder.part(rig.swing(24, phase=0.5), rig.strike(110))
    sleeve = matte(NAVY)
    upper.tube([(0, 0, 0), (0, 0, -6)], 4, sleeve)
    upper.ball(4.3, sleeve, at=(0, 0, -6))
    upper.tube([(0, 0, -6), (0.8, 0, -9)], 4, sleeve, end=3.8)
    # His own gauntlet is a darker steel than the story's, its knuckles darker still so that they stand apart, with
    # one gleam of light on its back.
    fist = upper.part(rig.keyed("portrait", turn={0: PORTRAIT_FIST}), at=(0.8, 0, -17.4), turn=(-90, 90, 0), scale=1.3)
    battle_fist = fist.part(rig.keyed("portrait", scale={0: 0}))
    gauntlet(battle_fist, IRONHAND_FIST, Paint(c.mix(IRONHAND_FIST, c.INK, 0.3)))
    battle_fist.ball((2.6, 1.6, 0.5), glow(c.TIN_LIGHT), at=(-0.2, -2.4, 4.45))
    # His card's gauntlet is a warm, dull steel with no gleam, where the enamel took the card's pale sky into its
    # back, which then read as a glass shell round the fist, and its gleam as a white blot.
    card_fist = fist.part(rig.only("portrait"))
    steel = Paint(IRONHAND_CARD_FIST, "matte")
    gauntlet(card_fist, steel, Paint(c.mix(IRONHAND_CARD_FIST, c.INK, 0.3), "matte"))
    # His card's shoulder guard is of the gauntlet's dull steel, where enamel took in the pale sky there as well.
    for shown, paint in ((rig.keyed("portrait", scale={0: 0}), Paint(c.TIN_DARK)),
                         (rig.only("portrait"), Paint(IRONHAND_CARD_FIST, "matte"))):
        guard = trunk.part(shown, at=(0, 12.5, 18.5), turn=(-24, 0, 0))
        for index in range(2):
            guard.ball((5.6 - index, 5.2 - index, 2.6), paint, at=(0, index * 1.6, -index * 2.6))
    # His card leaves his forge's stack out, where it pokes out from behind his shoulder.
    f.chimney(trunk.part(rig.keyed("portrait", scale={0: 0})), 2.2, 9, smoke=None, at=(-8, 7, 12), turn=(16, 0, 0))


def gauntlet(fist, paint=GAUNTLET_STEEL, knuckles=None):
    """Ironhand's iron fist, on his card, in battle and in the story alike. Its knuckles point along +x, its back is
    up and its thumb is on the -y side: a short cuff
    round the wrist, narrower than the hand, with a brass band; a rounded hand with brass rivets on its back, a row of
    four knuckles along its top edge over the four curled fingers, and the thumb wrapped across their lower half.
    Another's fist takes its own `paint`, and its `knuckles` may be painted apart."""
    steel = paint if isinstance(paint, Paint) else Paint(paint)
    fist.lathe([(3.6, 0), (3.9, 2.6), (4.1, 4.6)], steel, at=(-8, 0, 0), turn=FORWARD)
    fist.cylinder(4.05, 1.2, f.BRASS, at=(-6.4, 0, 0), turn=FORWARD)
    fist.box((9.4, 12, 9), steel, at=(0.8, 0, 0), taper=0.94)
    for y in (-3, 3):
        fist.ball(0.8, f.BRASS, at=(-1.6, y, 4.4))
    for y in (-4.5, -1.5, 1.5, 4.5):
        fist.ball((2.4, 1.75, 2.3), knuckles or steel, at=(5.4, y, 2.6))
        fist.ball((2.1, 1.6, 2.7), steel, at=(6.3, y, -1.4))
    fist.tube([(1.2, -6.4, -2), (5.6, -6.6, -3.2), (8.2, -3.4, -3.4), (8.6, 0.4, -2.8)], 1.9, steel, end=1.6)
    fist.ball(1.7, steel, at=(8.6, 0.4, -2.8))


# Her card, as the others', turns her face to us so that her far eye keeps clear of her head's outline.
@hero.but(portrait="embers", portrait_pose=Pose("portrait", 0, 60))
def hero_firehair(model):
    """A quick girl with a blazing mane who throws a saw blade like a boomerang. Her tunic is charcoal with a red
    belt, so that her head of flame stands out bright above it."""
    _legs(model, 16, 4.4, 2.5, matte(c.INK), f.DARK_TIMBER, stride=40)
    trunk = model.part(*rig.walk(2.4), at=(0, 0, 16))
    trunk.lathe([(7, -1), (6, 6), (8, 13), (5, 17)], matte(CHARCOAL))
    f.band(trunk, 6.8, 4, 2, matte(c.RED))
    head = trunk.part(rig.swing(8, Z), rig.glance(), rig.keyed("portrait", turn={0: (0, 0, -20)}), at=(1, 0, 23))
    _face(head, 7, look="grin", brow=c.ORANGE_DARK)
    # Her card turns her face further to us than her body; in battle her mane streams out behind.
    head.part(rig.keyed("portrait", scale={0: 0})).ball(6.8, glow(c.FIRE), at=(-1.8, 0, 1.4))
    mane = head.part(rig.swing(18, Z, cycles=2, during=None), rig.keyed("portrait", scale={0: 0}), at=(-3, 0, 2))
    for index, (x, z, size) in enumerate(((-3, 4, 5), (-8, 2, 5.4), (-12, -1, 4.4), (-2, 6.6, 4.2), (-15, -4, 3))):
        paint = glow(c.FIRE) if index % 2 else glow(c.ORANGE_LIGHT)
        mane.cone(size, size * 2.2, paint, at=(x, 0, z), turn=(0, -60 - index * 8, 0))
    # On her card her hair is a fire: tongues of flame over a red-hot crown, whose light warms her face.
    blaze = head.part(rig.only("portrait"))
    blaze.ball(6.85, glow(c.mix(c.FIRE, c.RED, 0.3)), at=(-1.9, 0, 1.5))
    # Each tongue swells at its foot and flickers to a point.
    for paint, radius, path in FIREHAIR_CARD_FLAMES:
        blaze.ball(radius * 1.1, glow(paint), at=path[0])
        blaze.tube(path, radius, glow(paint), end=radius * 0.08)
    f.arm(trunk, -1, (0, 8, 12), 11, 2, matte(CHARCOAL), matte(c.SKIN))
    # Her hand grips the red hub at the middle of the blade, which stands off beside it on its axle; her card turns
    # the blade to face us.
    hand = f.arm(trunk, 1, (0, 8, 12), 11, 2, matte(CHARCOAL), matte(c.SKIN), blow=120)
    blade = hand.part(rig.keyed("portrait", at={0: FIREHAIR_CARD_SAW_AT}, turn={0: FIREHAIR_CARD_SAW},
                                scale={0: FIREHAIR_CARD_SAW_SIZE})).part(turn=(90, 0, 0))
    spinning = blade.part(rig.spin(360, during="fire"))
    # A darker steel blade with a bright ground edge inside its teeth on both faces, round a red hub.
    spinning.part(rig.keyed("portrait", scale={0: 0})).gear(9, 1.6, f.DARK_STEEL, teeth=12, hooked=True,
                                                            at=(0, 0, -SAW_OFF - 1.6))
    # Her card leaves out the edge's ring and shows a plain steel hub with one red bolt, so that the blade is not
    # taken for a target.
    edged = spinning.part(rig.keyed("portrait", scale={0: 0}))
    for face in (-0.8, 0.8):
        edged.ring(6.1, 0.45, metal(c.TIN_LIGHT), at=(0, 0, -SAW_OFF - 1.6 + face))
    # Its axle runs through the hub to her hand; her card, which lifts the blade off her fist, shows the hub alone.
    spinning.part(rig.keyed("portrait", scale={0: 0})).cylinder(3, SAW_OFF + 2.4, matte(c.RED),
                                                                at=(0, 0, -SAW_OFF - 1.6))
    card = spinning.part(rig.only("portrait"))
    card.cylinder(3, 3, f.STEEL, at=(0, 0, -SAW_OFF - 3.1))
    # There its ten big hooked teeth are bright steel round a dark disc, so that a small card shows a saw.
    card.gear(9.6, 1.4, metal(c.TIN_LIGHT), teeth=10, hooked=True, at=(0, 0, -SAW_OFF - 1.5))
    card.cylinder(6.6, 2, f.DARK_STEEL, at=(0, 0, -SAW_OFF - 2.6))
    # There a dark grip runs from her fist through the hub, so that the blade is held and does not float.
    card.tube([(0, 0, -SAW_OFF - 4.2), (0, 0, -SAW_OFF + 0.4), FIREHAIR_CARD_FIST], 1.2, f.DARK_TIMBER)
    for face in (-SAW_OFF - 3.7, -SAW_OFF + 0.5):
        card.cylinder(0.9, 0.6, matte(c.RED), at=(1.2, 0.6, face))
    for face in (-SAW_OFF - 3.7, -SAW_OFF + 0.5):
        edged.cylinder(1.5, 0.6, matte(c.ORANGE), at=(0, 0, face))


@hero.but(portrait="dusk", portrait_pose=Pose("portrait", 0, INCOGNITO_CARD_FACING))
def hero_incognito(model):
    """A hooded stranger in a long coat, a dagger in each hand."""
    _legs(model, 15, 4.6, 2.6, matte(c.IRON), matte(c.INK), stride=34)
    trunk = model.part(*rig.walk(1.2), at=(0, 0, 15))
    robe = [(12, -9), (9, 0), (8, 10), (6, 17)]
    trunk.lathe(robe, matte(c.TEAL_DARK))
    # Folds fall down the front of his robe, and its hem hangs ragged.
    for bearing, top in ((-38, 6), (6, 2), (44, 8)):
        turn = math.radians(bearing)
        fold = [(r * math.cos(turn), r * math.sin(turn), z) for r, z in
                ((np.interp(z, [z for _, z in robe], [r for r, _ in robe]) + 0.1, z) for z in (top, 0, -8.6))]
        trunk.tube(fold, 0.45, matte(INCOGNITO_FOLD), end=0.9)
    for index, spot in enumerate(trunk.around(14, 11.4, -8.6, start=7)):
        spot.cone(2.2 if index % 2 else 1.6, 1.6, matte(c.TEAL_DARK), turn=(0, 180, 0))
    f.band(trunk, 8.6, 3, 2, f.BRASS, studs=1)
    hood = trunk.part(rig.swing(6, Z), rig.glance(), at=(0, 0, 23))
    hood.ball((8.6, 8, 9), matte(c.TEAL_DARK))
    hood.ball((4, 6, 6), f.HOLLOW, at=(5.4, 0, -0.6))
    for side in LEFT_AND_RIGHT:
        # His eyes glow just out of the dark of his hood, big enough to be seen on the smallest card.
        _eye(hood, 1.7, glow(c.POISON), at=(8.1, side * 2.7, 0.2))
        # His sleeves are a lighter teal than his robe, cuffed round his wrists, so that his hands are seen to be his.
        # They hang from round shoulders out of the robe's sides, so that they show all the way down to the wrist.
        trunk.ball(INCOGNITO_SLEEVE * 1.15, matte(c.TEAL), at=INCOGNITO_SHOULDER * np.array((1, side, 1)))
        # His card, which turns him further to us, raises his arms out from his sides, so that his daggers keep
        # inside the picture and his face in its middle, clear of the mark of a new card by his shoulder.
        shoulder = trunk.part(rig.keyed("portrait", turn={0: (side * INCOGNITO_CARD_ARMS, 0, 0)}),
                              at=tuple(INCOGNITO_SHOULDER * np.array((1, side, 1))))
        knife = f.arm(shoulder, side, (0, 0, 0), 11, INCOGNITO_SLEEVE, matte(c.TEAL), matte(c.INK), blow=90,
                      cuff=True)
        # Each blade is turned on its hand to show the card its flat.
        knife = knife.part(turn=(side * -30, 30, 0)).part(turn=(0, 0, 45 * (1 - side)))
        _dagger(knife)
    trunk.tube([(-6, 0, 14), (-11, 0, 4), (-10, 0, -8)], 2.4, matte(c.TEAL))


def _dagger(hand):
    """A dagger held point up in a fist at the origin: its dark handle inside the fist with a brass pommel under it, a
    brass cross-guard over it, and a broad pale blade that narrows to its point, its flat across x."""
    hand.cylinder(0.9, 6.4, matte(c.INK), at=(0, 0, -3.2))
    hand.ball(1.1, f.BRASS, at=(0, 0, -3.6))
    hand.box((7.4, 1.6, 1.3), f.BRASS, at=(0, 0, 3.6))
    half = [(1.8, 4), (2.1, 8), (1.6, 15), (0, 21)]
    hand.plate(half + [(-x, z) for x, z in reversed(half[:-1])], 0.9, metal(c.TIN_LIGHT), turn=RIGHTWARD)


# Her card turns her face to us, her spear raised beside it.
@hero.but(portrait="dawn", portrait_pose=Pose("portrait", 0, 60))
def hero_valkiriya(model):
    """A winged warrior in a horned helm, with a spear and a round shield."""
    # Her legs are armoured in her mail's steel.
    _legs(model, 17, 5, 2.8, f.STEEL, f.BRASS, stride=34)
    trunk = model.part(*rig.walk(), at=(0, 0, 17))
    trunk.lathe([(8, -1), (7, 6), (10, 13), (6, 18)], f.STEEL)
    f.band(trunk, 7.6, 2, 3, f.BRASS)
    head = trunk.part(rig.swing(6, Z), rig.glance(), at=(1, 0, 25))
    _face(head, 7, look="firm", brow=c.mix(c.YELLOW, c.WOOD_DARK, 0.6))
    # Her helmet's brim sits high on her brow, so that her eyes and brows show under it.
    head.dome((7.6, 7.6, 6.4), f.BRASS, at=(-0.4, 0, 2.6))
    f.horns(head, 6, 7, at=(0, 0, 4))
    head.tube([(-4, 0, 0), (-9, 0, -8), (-8, 0, -16)], 3, matte(c.YELLOW), end=1)
    # A wing on each shoulder blade, a fan of three round feathers that rise and spread, low enough that their tips
    # keep clear of her horns.
    for side in LEFT_AND_RIGHT:
        wing = trunk.part(rig.swing(14, X * side, cycles=2, during=None), at=(-7.5, side * 3.5, 10.2),
                          turn=(0, -18, 0))
        for index, (length, paint) in enumerate(((10.5, c.WHITE), (8.8, c.CREAM), (7, c.TIN_LIGHT))):
            slant = math.radians(30 + index * 26)
            wing.ball((1.4, 3, length), matte(paint), at=(-index * 0.6, side * math.sin(slant) * length,
                                                         math.cos(slant) * length), turn=(-side * math.degrees(slant), 0, 0))
    held = trunk.part(rig.keyed("portrait", at={0: (0, 0, -5)}, turn={0: (0, -45, 0)}), at=(0, 9, 13))
    spear = f.arm(held, 1, (0, 0, 0), 12, 2.3, f.STEEL, matte(c.SKIN), blow=100).part(turn=(0, 70, 0))
    spear.cylinder(1.1, 40, f.PLANK, at=(0, 0, -12))
    spear.cone(2.6, 8, f.STEEL, at=(0, 0, 28))
    shield = f.arm(trunk, -1, (0, 9, 13), 12, 2.3, f.STEEL, matte(c.SKIN)).part(at=(2, -1, 1), turn=(90, 0, 60))
    # Her shield is a deep blue field in a dark bronze rim round a steel boss, so that it stands out from the warm
    # dawn behind her.
    shield.cylinder(9, 2, matte(SHIELD_BLUE))
    shield.ring(9, 1.2, metal(SHIELD_RIM), at=(0, 0, 2))
    shield.dome(3, f.STEEL, at=(0, 0, 2))


# The heroes of the hero room: one of each kind, each known by its outline.
caster = hero.but(portrait="forest")


# His gun stands high over him and leans out: only what is lower than his head casts a shadow.
@caster.but(shadow=50, portrait_pose=Pose("portrait", 0, 60))
def hero_bear(model):
    """A great bear in a tinker's apron, with a blunderbuss slung on his back and his stubby tail below it."""
    # Round feet, as a bear's are.
    _legs(model, 14, 7, 4.4, matte(c.TEAL), matte(c.WOOD_DARK), stride=26, round_feet=True)
    trunk = model.part(*rig.walk(1.2, 3), at=(0, 0, 15))
    trunk.ball((14, 15, 16), matte(c.WOOD), at=(0, 0, 8))
    # His card lays a skin of its own fur over his body, his head and his arms (see BEAR_CARD_FUR).
    card = trunk.part(rig.only("portrait"))
    card.ball((14.3, 15.3, 16.3), matte(BEAR_CARD_FUR), at=(0, 0, 8))
    card.ball((4, 9, 7.5), matte(BEAR_CARD_BELLY), at=(11.4, 0, 13))
    # His apron's bib runs down into teal trousers, as overalls.
    trunk.ball((14.5, 15.5, 8), matte(c.TEAL), at=(0, 0, -2))
    trunk.box((4, 20, 14), matte(c.TEAL), at=(12, 0, 4), taper=0.8)
    # A pocket sewn on the apron, with a brass rivet at each top corner.
    trunk.box((1, 9, 5.4), matte(c.TEAL_DARK), at=(14.2, 0, 1.6), taper=1.1)
    for side in LEFT_AND_RIGHT:
        trunk.ball(0.8, f.BRASS, at=(14.8, side * 4.4, 4))
    # The apron's straps go over his shoulders and down his back, where a brass buckle holds their ends together.
    for side in LEFT_AND_RIGHT:
        trunk.tube([(11, side * 7, 11), (6, side * 9, 20), (-5, side * 8, 21), (-12.4, side * 4.4, 12.6),
                    (-14.6, side * 0.6, 6.2)], 1.5, matte(c.TEAL_DARK))
    trunk.box((1.6, 4.4, 3.6), f.BRASS, at=(-14.8, 0, 6), turn=(0, -12, 0))
    trunk.box((1, 2.2, 1.6), matte(c.TEAL_DARK), at=(-15.5, 0, 6), turn=(0, -12, 0))
    trunk.ball(3.6, matte(c.WOOD_DARK), at=(-12.5, 0, -4.5))
    head = trunk.part(rig.swing(8, Z), rig.glance(65), at=(4, 0, 27))
    head.ball(9, matte(c.WOOD))
    head.part(rig.only("portrait")).ball(9.2, matte(BEAR_CARD_FUR))
    head.ball((6, 5.5, 4.4), matte(c.WOOD_LIGHT), at=(7.5, 0, -2.4))
    head.part(rig.only("portrait")).ball((6.1, 5.6, 4.5), matte(BEAR_CARD_BELLY), at=(7.5, 0, -2.4))
    head.ball(1.6, c.INK, at=(13, 0, -1.6))
    for side in LEFT_AND_RIGHT:
        head.ball(3.6, matte(c.WOOD_DARK), at=(-1.4, side * 7, 7))
        head.ball((0.7, 2, 2), matte(c.WOOD_LIGHT), at=(1.7, side * 7.2, 7.3))
        # Big dark eyes, each with a broad glint of the light from the upper left, so that on the smallest card the
        # two read as eyes and not as a pair of dark glasses.
        _eye(head, 2.9, c.INK, at=(7.3, side * 3.8, 2.5))
        head.ball(0.95, matte(c.WHITE), at=(9.1, side * 3.8 - 1.2, 4.3))
        # Round shoulders, and paws as thick as his arms (the one held out from his side a round ball bigger than
        # its forearm, so that it does not end in a stump), of a fur a shade darker than his chest's, so that his arms
        # stand apart from his body; a pale pad on the palm.
        # His card draws both arms with the gun that they hold there (see _card_gun).
        trunk.ball(4.8, matte(BEAR_ARM if side < 0 else BEAR_SHADED_ARM), at=(2, side * 12, 14))
        card.ball(4.9, matte(BEAR_CARD_ARM), at=(2, side * 12, 14))
        shoulder = trunk.part(rig.keyed("portrait", scale={0: 0}), at=(2, side * 12, 14))
        fur = matte(BEAR_ARM if side < 0 else BEAR_SHADED_ARM)
        paw = f.arm(shoulder, side, (0, 0, 0), 14, 4.2, fur, fur, blow=55 if side > 0 else 0, fist=1.25 if side < 0 else 1.5)
        paw.ball((2.2, 3.2, 2.6), matte(c.WOOD_LIGHT), at=(1.6, -side * 3.2, -1.4))
    # Slung slantwise across his back: the butt of the stock hangs at his hip and the muzzle stands up past the other
    # shoulder, clear of his head from every side.
    # His card leaves it out and shows him holding a gun of its own across his chest, whose flared brass mouth would
    # read there as a horn.
    butt, mouth = np.array((-21, 12, -5)), np.array((-2, -30, 55))
    sling = trunk.part(rig.keyed("portrait", turn={0: (20, 0, -80)}))
    gun = sling.part(at=butt, turn=_along(mouth - butt, roll=180))
    length = np.linalg.norm(mouth - butt)
    _blunderbuss(gun, length, rig.keyed("portrait", scale={0: 0}))
    _card_gun(trunk.part(rig.only("portrait")))


def _along(direction, roll=0):
    """The turn that lays a part's x axis along the direction, rolled about it by `roll` degrees."""
    x, y, z = np.array(direction) / np.linalg.norm(direction)
    return (roll, -math.degrees(math.asin(z)), math.degrees(math.atan2(y, x)))


def _blunderbuss(gun, length, *stock_motions):
    """A long gun whose butt is at x = 0 and whose mouth is `length` along +x: a varnished wooden stock shaped like
    a wedge with a brass butt plate, a lock with its hammer and a trigger guard at the wrist, and a straight brass
    barrel held to the fore-stock by iron bands, thickened at the muzzle by an iron ring. Its underside is -z. The
    stock, with what sits on it, moves by `stock_motions`."""
    wood = Paint(c.mix(c.WOOD_DARK, c.RUST, 0.5))
    # The bear's card draws the barrel bigger and darker instead, so that the portrait drops this one.
    barrel = gun.part(rig.keyed("portrait", scale={0: 0}))
    stock = gun.part(*stock_motions)
    stock.plate([(0, 2.4), (0, -8.4), (3, -8.2), (15, -3.4), (19, -2.6), (34, -2.3), (35, 0.6), (15, 1.6)], 4.2, wood,
                turn=RIGHTWARD)
    stock.box((10.4, 4.8, 1.2), f.BRASS, at=(0, 0, -3), turn=FORWARD)
    stock.box((4.4, 5.6, 2.6), f.DARK_STEEL, at=(17, 0, 1.2))
    stock.tube([(15.4, 0, 2.2), (14.4, 0, 4), (15.4, 0, 4.6)], 0.7, f.DARK_STEEL)
    stock.ring(1.9, 0.5, f.BRASS, at=(18.4, 0, -4.2), turn=RIGHTWARD)
    barrel.cylinder(2.6, length - 16, c.BRASS, at=(14, 0, 1.6), turn=FORWARD)
    for x in (23, (19 + length) / 2, length - 6):
        barrel.ring(2.7, 0.65, f.DARK_STEEL, at=(x, 0, 1.6), turn=FORWARD)
    barrel.cylinder(3.2, 2.6, f.DARK_STEEL, at=(length - 2.6, 0, 1.6), turn=FORWARD)
    barrel.cylinder(2, 0.4, f.HOLLOW, at=(length - 0.3, 0, 1.6), turn=FORWARD)


def _card_gun(trunk):
    """The bear's gun as his card shows it, shaped plainly as a gun and held in both his paws: a dark wooden stock
    with a brass butt plate, narrowing to a pistol grip under the trigger in its guard, a squared steel body with a
    sight, a thick dark barrel over a wooden fore-end, and a wide muzzle with a brass band and a front sight round a
    dark bore."""
    butt, muzzle = np.array(BEAR_CARD_BUTT), np.array(BEAR_CARD_MUZZLE)
    length, turn = np.linalg.norm(muzzle - butt), _along(muzzle - butt)
    gun = trunk.part(at=tuple(butt), turn=turn)
    wood, bore = matte(BEAR_CARD_WOOD), BEAR_CARD_BORE
    gun.plate([(0, 3.4), (0, -5.6), (3, -5.6), (12, -1.2), (13, 2.6)], 4, wood, turn=RIGHTWARD)
    gun.box((1.4, 4.4, 9.4), f.BRASS, at=(0, 0, -1.1))
    grip = gun.part(at=(13.6, 0, -1), turn=(0, -24, 0))
    grip.box((3.6, 3.4, 7.4), wood, at=(0, 0, -3.4))
    gun.ring(2, 0.5, c.IRON, at=(17.2, 0, -1.8), turn=RIGHTWARD)
    gun.box((9, 4.4, 5.8), f.DARK_STEEL, at=(17.5, 0, 1.4))
    gun.box((2.4, 1.4, 1.6), f.DARK_STEEL, at=(19, 0, 4.9))
    gun.box((length - 27, 4, 2.8), wood, at=((length + 20) / 2, 0, -1))
    gun.cylinder(bore, length - 21, f.DARK_STEEL, at=(21, 0, 1.6), turn=FORWARD)
    gun.ring(bore + 0.2, 0.8, f.BRASS, at=(length - 13, 0, 1.6), turn=FORWARD)
    gun.cylinder(bore + 1, 4, f.DARK_STEEL, at=(length - 4, 0, 1.6), turn=FORWARD)
    gun.ring(bore + 1.1, 0.8, f.BRASS, at=(length - 2.5, 0, 1.6), turn=FORWARD)
    gun.cylinder(bore * 0.7, 0.5, f.HOLLOW, at=(length - 0.3, 0, 1.6), turn=FORWARD)
    gun.box((1.6, 1, 2.2), f.DARK_STEEL, at=(length - 2, 0, 1.6 + bore + 1.6))
    # His paws close round it from his shoulders, his right round the grip and his left under the fore-end.
    fur = matte(BEAR_CARD_ARM)
    for side, along in zip((1, -1), BEAR_CARD_HOLDS):
        height = -6.4 if side > 0 else -2
        paw = (place(tuple(butt), turn) @ (along + (side > 0) * -0.5, 0, height, 1))[:3]
        shoulder = np.array((2, side * 12, 14))
        elbow = (shoulder + paw) / 2 + np.multiply(BEAR_CARD_ELBOWS, (1, side, 1))
        trunk.tube([tuple(shoulder), tuple(elbow)], 4.2, fur)
        trunk.ball(4.5, fur, at=tuple(elbow))
        trunk.tube([tuple(elbow), tuple(paw)], 4.2, fur, end=4)
        trunk.ball(4.6, fur, at=tuple(paw))


# His card turns his face to us, his rocket fist flying off his raised arm beside it.
@caster.but(portrait="day", portrait_pose=Pose("portrait", 0, 62))
def hero_roboboy(model):
    """A boy in a round tin suit with a rocket fist and a spring on his head. His face looks out of a porthole in the
    front of his tin helmet, with a lock of hair over his brow."""
    _legs(model, 13, 5, 3.2, BLUE_STEEL, c.IRON, stride=34)
    trunk = model.part(*rig.walk(2), at=(0, 0, 13))
    trunk.ball(11, BLUE_STEEL, at=(0, 0, 8))
    f.band(trunk, 11, 6, 2.4, matte(c.ORANGE))
    head = trunk.part(rig.swing(8, Z), rig.glance(), at=(1, 0, 25), scale=ROBOBOY_HEAD)
    head.ball(8.4, BLUE_STEEL)
    # His porthole looks out a little above the middle of his helmet, his face big in it.
    _porthole_face(head.part(turn=(0, -14, 0)), 8.4)
    # His card draws the spring a fifth shorter from where it stands, so that its light keeps clear of the top.
    _spring(head.part(rig.keyed("portrait", at={0: (-0.12, 0, 1.52)}, scale={0: 0.8})), height=5.6,
            at=(-0.6, 0, 7.6))
    # His card holds his other arm out from his side, so that its forearm shows beside his belly, and gloves its hand
    # in the blue tin of his big fist, where a dark ball of a hand was taken for a bomb.
    glove = f.arm(trunk.part(rig.keyed("portrait", turn={0: (-40, 0, 0)}), at=(0, -11, 12)), -1, (0, 0, 0), 11, 2.4,
                  BLUE_STEEL, c.IRON, cuff=True)
    glove.part(rig.only("portrait")).ball(2.4 * 1.45 + 0.06, metal(ROBOBOY_FIST))
    raised = trunk.part(rig.keyed("portrait", turn={0: (50, -68, -30)}), at=(0, 11, 12))
    # An orange ring, as his belt, at the shoulder of the arm that fires his fist, where it meets his body. His card
    # leaves it out, where it showed as an orange blob behind his shoulder.
    raised.part(rig.keyed("portrait", scale={0: 0})).ball(4.1, matte(c.ORANGE))
    _rocket_fist(f.arm(raised, 1, (0, 0, 0), 12, 3.4, ROBOBOY_ARM, ROBOBOY_ARM, blow=110, fist=1))


def _rocket_fist(wrist):
    """Tin Tim's hand, which flies off at flyers: a steel gauntlet, its knuckles along +x, on a short dark rocket with
    fins round its back end and a burst of fire out of its nozzle, puffs of smoke behind it. His card shows it raised
    just off his wrist, bigger and made plainly as a machine, clear of the picture's edges."""
    flying = wrist.part(rig.keyed("portrait", at={0: (ROBOBOY_CARD_FIST_OFF, 0, 0)}))
    gauntlet(flying.part(rig.keyed("portrait", scale={0: 0}), at=(5.6, 0, 0), scale=0.8), ROBOBOY_FIST,
             matte(c.ORANGE))
    _machine_fist(flying.part(rig.only("portrait"), at=ROBOBOY_CARD_FIST_AT, turn=(ROBOBOY_CARD_FIST_ROLL, 0, 0),
                              scale=0.8 * ROBOBOY_CARD_FIST))
    rocket = flying.part(at=(-0.4, 0, 0), turn=BACKWARD)
    rocket.cylinder(3.4, 6, f.DARK_STEEL)
    f.band(rocket, 3.5, 1.4, 1.2, f.BRASS)
    for fin in rocket.around(3):
        fin.plate([(0, 3), (0, 6), (4.2, 7.2), (4.6, 4)], 0.7, c.IRON, turn=RIGHTWARD)
    rocket.cylinder(2.4, 1.6, c.IRON, top=3, at=(0, 0, 6))
    # Its blast: a white-hot core in a ball of fire that bursts into tongues, and puffs of smoke left behind.
    # His card leaves out the core, the tongues and the smoke, which would peep out from behind his elbow there.
    behind = rocket.part(rig.keyed("portrait", scale={0: 0}))
    behind.ball((2, 2, 2.8), glow(c.SPARK), at=(0, 0, 8.8))
    rocket.ball((3.3, 3.3, 4.2), glow(c.FIRE), at=(0, 0, 10.4))
    for tongue in behind.around(3, 1.2, 11.2):
        tongue.cone(1.4, 5.4, glow(c.ORANGE_LIGHT), turn=(0, 26, 0))
    for x, y, z, size in ((0.8, 0.6, 15.4, 2.2), (-1.2, -0.4, 18.4, 1.8)):
        behind.ball(size, matte(c.TIN_LIGHT), at=(x, y, z))


def _machine_fist(fist):
    """Tin Tim's fist as his card shows it, big and plainly a machine, laid as Ironhand's gauntlet is (knuckles along
    +x, back up, thumb on the -y side): a cuff with a brass band, a squared hand of bare blue steel with brass rivets
    and two dark pistons along its back, four square fingers, each jointed on one dark axle through the knuckles with
    orange caps at its ends, and a thumb of two plates across them."""
    steel = metal(ROBOBOY_FIST)
    dark = f.DARK_STEEL
    fist.lathe([(3.6, 0), (3.9, 2.6), (4.1, 4.6)], steel, at=(-8, 0, 0), turn=FORWARD)
    fist.cylinder(4.05, 1.2, f.BRASS, at=(-6.4, 0, 0), turn=FORWARD)
    fist.box((9.4, 12, 9), steel, at=(0.4, 0, 0))
    for y in (-3, 3):
        for x in (-2.2, 2):
            fist.ball(0.8, f.BRASS, at=(x, y, 4.5))
        fist.tube([(-7.4, y * 0.8, 3.6), (-1.4, y * 0.8, 4.7)], 0.6, dark)
    fist.cylinder(1, 13.6, dark, at=(5.4, 6.8, 2), turn=(90, 0, 0))
    for side in LEFT_AND_RIGHT:
        fist.cylinder(1.5, 0.8, matte(c.ORANGE), at=(5.4, side * 6.8 + (side > 0) * 0.8, 2), turn=(90, 0, 0))
    for y in (-4.5, -1.5, 1.5, 4.5):
        fist.box((3.4, 2.5, 5), steel, at=(6.9, y, 1.6))
        fist.box((3.2, 2.5, 3.8), steel, at=(6.2, y, -2.7))
    fist.box((6, 2.6, 3.2), steel, at=(3.4, -6.6, -2.6), turn=(0, 0, -8))
    fist.box((3, 2.6, 3.2), steel, at=(7.4, -5.6, -3.2), turn=(0, 0, 30))


def _porthole_face(head, radius):
    """A round face that bulges out of the front of a helmet ball of `radius`, ringed in brass where the two meet."""
    face = radius * 0.9
    centre = radius * 0.34
    # Where the face's ball comes out of the helmet's: a circle across +x.
    rim_x = (radius ** 2 - face ** 2 + centre ** 2) / (2 * centre)
    rim = math.sqrt(radius ** 2 - rim_x ** 2)
    head.ball(face, matte(c.SKIN), at=(centre, 0, 0))
    head.ring(rim, 0.9, f.BRASS, at=(rim_x, 0, 0), turn=FORWARD)
    _features(head, face, (0.86, 0.38, 0.08), 0.24, centre=(centre, 0, 0), look="grin", brow=c.ORANGE_DARK)
    lock = (centre + face * 0.62, -face * 0.2, face * 0.72)
    head.ball((face * 0.3, face * 0.62, face * 0.3), matte(c.ORANGE_DARK), at=lock, turn=(-18, 0, 0))


def _spring(part, coils=3, radius=1.5, height=8, **where):
    """A coiled spring standing up, with a red light on its top."""
    spring = part.part(**where)
    turns = np.linspace(0, coils * math.tau, coils * 16 + 1)
    spring.tube([(radius * math.cos(t), radius * math.sin(t), height * t / turns[-1]) for t in turns], 0.55, f.BRASS)
    spring.ball(2.2, glow(c.RED), at=(0, 0, height + 2))


# His card turns his face to us.
@caster.but(portrait="frost", portrait_pose=Pose("portrait", 0, 60))
def hero_spacemarine(model):
    """A tall man in heavy white armour trimmed in orange with a ray gun, his face in a round space helmet."""
    _legs(model, 18, 6, 4, matte(c.TIN_DARK), c.IRON, stride=28)
    trunk = model.part(*rig.walk(), at=(0, 0, 18))
    # His armour is a cool grey over its lower half, and on his card down its side away from the light.
    trunk.lathe([(10, -2), (12, 8)], matte(COOL_SHADE))
    trunk.lathe([(12, 8), (14, 16), (9, 20)], ARMOUR)
    _shade(trunk.part(rig.only("portrait")), [(12, 8), (14, 16)], matte(COOL_SHADE))
    # His armour is built of panels: a seam round his ribs, an orange belt with a brass buckle at his waist, and a
    # dark plate on his chest that bears an orange badge.
    seam = matte(c.TIN_DARK)
    # A cool blue-grey shades the white under his chest plate and under his belt, and a cyan panel line runs round
    # his chest above the seam.
    f.band(trunk, 11.6, 3, 3.5, matte(ARMOUR_SHADE))
    f.band(trunk, 10.2, -2.6, 2.1, matte(ARMOUR_SHADE))
    f.band(trunk, 12.1, 6.6, 0.5, seam)
    f.band(trunk, 13.5, 13.8, 0.45, matte(c.mix(c.SKY, c.TEAL, 0.6)))
    f.band(trunk, 11.3, -0.6, 3.4, matte(c.ORANGE_DARK))
    trunk.box((1.2, 3.4, 2.6), f.BRASS, at=(11.3, 0, 1.1))
    trunk.box((1.6, 11, 7.4), seam, at=(12.9, 0, 12), turn=(0, -14, 0))
    trunk.ball((0.9, 2.6, 2.6), matte(c.ORANGE), at=(13.9, 0, 12.2))
    for side in LEFT_AND_RIGHT:
        trunk.dome((7, 7, 5), matte(c.ORANGE), at=(0, side * 12, 17), turn=(side * -30, 0, 0))
        # His card covers them with broad squared pads, a white plate hung under each, where round ones gave him
        # Tin Tim's shape.
        pad = trunk.part(rig.only("portrait"), at=(0, side * 12, 17), turn=(side * -30, 0, 0))
        pad.box((18, 17, 7.6), matte(c.ORANGE), bevel=2.4, at=(0, side * 0.8, 2.6))
        pad.box((16, 14, 3.4), ARMOUR, bevel=1.2, at=(0.4, side * 3, -2.2))
    trunk.box((8, 14, 16), c.IRON, at=(-12, 0, 10))
    head = trunk.part(rig.swing(5, Z), rig.glance(), at=(1, 0, 28.4))
    _space_helmet(head, 10.4)
    # In battle his fist raises his ray gun; his card leaves that arm out and holds the gun low across his front
    # instead, so that no raised arm gives him Tin Tim's shape.
    held = trunk.part(rig.keyed("portrait", scale={0: 0}), at=(0, 13, 14))
    # His fist holds the gun by its grip, under its body.
    _ray_gun(f.arm(held, 1, (0, 0, 0), 13, 3.2, ARMOUR, GAUNTLET_GREY, blow=60, cuff=True).part(
        turn=SPACEMARINE_AIM).part(at=(0, 0, 5.6)))
    # There his arm comes down from his shoulder, its elbow at his side, and his fist holds the gun's grip before his
    # chest, its barrel down across him to his left hip, turned a little to us.
    card = trunk.part(rig.only("portrait"))
    shoulder, elbow, fist = (0, 13, 14), SPACEMARINE_CARD_ELBOW, SPACEMARINE_CARD_FIST
    card.tube([shoulder, elbow], 3.2, ARMOUR)
    card.ball(3.5, ARMOUR, at=elbow)
    card.tube([elbow, fist], 3.2, ARMOUR, end=3.8)
    aim = np.array(SPACEMARINE_CARD_AIM) / np.linalg.norm(SPACEMARINE_CARD_AIM)
    _ray_gun(card.part(at=fist, turn=_along(aim, SPACEMARINE_CARD_ROLL)).part(turn=FORWARD).part(at=(0, 0, 5.6)))
    f.arm(trunk, -1, (0, 13, 14), 13, 3.2, ARMOUR, GAUNTLET_GREY, cuff=True)


def _ray_gun(gun):
    """The space marine's chunky blaster, along +z from the fist that holds it at -5.6: a dark grip down through his
    fist into a squat steel body, a thick barrel out of it with a dark bore and a bright cyan glow in its mouth."""
    gun.cylinder(2.4, 12, matte(c.INK), at=(0, 0, -9))
    # His glove closes round the grip under the body, its fingers in ridges, so that the gun is seen to be held.
    gun.cylinder(3.3, 5, GAUNTLET_GREY, at=(0, 0, -8))
    for z in (-7, -5.4, -3.8):
        gun.ring(3.3, 0.55, GAUNTLET_GREY, at=(0, 0, z))
    gun.box((10, 8, 10), f.STEEL, at=(0, 0, 3))
    gun.box((10.3, 2, 4), glow(c.mix(c.SKY, c.TEAL, 0.6)), at=(0, 0, 4.4))
    gun.cylinder(3, 15, f.DARK_STEEL, at=(0, 0, 7))
    # On his card the wide glowing mouth read as a telescope's eyepiece: there the barrel ends in a squared muzzle
    # with a glowing bore, and glowing slots along the barrel say that it fires.
    mouth = gun.part(rig.keyed("portrait", scale={0: 0}))
    mouth.cylinder(4, 2.4, c.IRON, at=(0, 0, 20))
    mouth.ring(4.2, 1.3, glow(c.mix(c.SKY, c.TEAL, 0.6)), at=(0, 0, 22.4))
    mouth.cylinder(2.6, 0.6, glow(c.mix(c.SKY, c.WHITE, 0.5)), at=(0, 0, 22.2))
    # A glowing core shows through a band round the barrel's middle.
    gun.part().cylinder(3.3, 2.4, glow(c.mix(c.SKY, c.TEAL, 0.6)), at=(0, 0, 13))
    _ray_gun_muzzle(gun.part(rig.only("portrait"), at=(0, 0, 20)))


def _ray_gun_muzzle(mouth):
    """A squared steel muzzle on the end of the space marine's barrel, slots glowing through each of its sides and a
    glowing bore in its dark face, and a glowing slot in each side of the barrel behind it."""
    beam = glow(c.mix(c.SKY, c.TEAL, 0.6))
    mouth.box((7.4, 7.4, 4.4), f.DARK_STEEL, at=(0, 0, 2.2))
    mouth.cylinder(2.6, 0.5, c.IRON, at=(0, 0, 4.3))
    mouth.cylinder(1.7, 0.6, glow(c.mix(c.SKY, c.WHITE, 0.5)), at=(0, 0, 4.4))
    mouth.ring(2.4, 0.6, beam, at=(0, 0, 4.5))
    for side in mouth.around(4, start=45):
        side.box((0.6, 1.4, 2.8), beam, at=(3.5, 0, 2.2))
        side.box((0.7, 1.1, 2.4), beam, at=(2.9, 0, -3.2))


def _shade(part, profile, paint, bearings=SHADOW_SIDE, lift=0.2, sides=24):
    """A skin of another paint laid over one side of a lathe's `profile`, between two `bearings` in degrees from +x
    towards +y: standing `lift` proud of it, so that it covers the side that it lies on and only that."""
    angles = np.radians(np.linspace(*bearings, sides))
    rings = [[(r * math.cos(a), r * math.sin(a), z) for r, a in
              [(radius + lift, a) for a in angles] + [(radius - lift, a) for a in reversed(angles)]]
             for radius, z in profile]
    vertices, faces = shapes._loft(rings)
    part.add(shapes.Shape(vertices, faces, lift / 2), paint)


def _space_helmet(head, radius):
    """A man's plain round face in the open front of a round helmet of `radius`: its shell
    covers the back of his head and a glowing rim rings his face, where a bubble of glass would close it."""
    shell = head.part(rig.keyed("portrait", scale={0: 0}), at=(-0.8, 0, 0.6))
    shell.dome(radius, c.WHITE, turn=BACKWARD)
    # The inside of the opening is tinted a pale cyan, as a visor would be, with only a thin dark rim at its edge.
    shell.cylinder(radius * 0.9, 0.4, matte(c.mix(c.SKY, c.WHITE, 0.7)), at=(0.2, 0, 0), turn=FORWARD)
    shell.ring(radius * 0.94, 1.1, glow(c.SKY), at=(0.4, 0, 0), turn=FORWARD)
    shell.ring(radius * 0.86, 0.35, f.DARK_STEEL, at=(0.5, 0, 0), turn=FORWARD)
    shell.tube([(-3, 0, radius - 1.4), (-4, 0, radius + 1.6)], 0.6, f.DARK_STEEL)
    shell.ball(1.3, glow(c.SKY), at=(-4, 0, radius + 2.2))
    # A gleam of light across the top of the shell on the side that the light comes from.
    shell.ball((1.4, 3.6, 1.2), glow(c.WHITE), at=(-2, -radius * 0.5, radius * 0.8), turn=(-32, 0, 0))
    # A plain ball of a face with its middle on the opening's, so that it sits centred in the ring from any side. It
    # fills most of the opening and stands forward in it, out in the light, so that it shows the skin of the other
    # heroes' faces and not a shaded one.
    face = radius * 0.88
    middle = (0.4, 0, 0.6)
    head.ball(face, matte(c.SKIN), at=middle)
    _features(head, face, (0.9, 0.38, 0.14), 0.216, centre=middle, look="set")
    # His card shows a squared helmet of its own round the same face, where a round one gave him Tin Tim's head.
    _card_helmet(head.part(rig.only("portrait")), face, middle)


def _card_helmet(helmet, face, middle):
    """The space marine's helmet as his card shows it, squared where Tin Tim's is round: a box of white armour round
    the back and sides of his face of `face` radius round `middle`, an orange ridge over its flat top, a brow plate
    with a dark visor tipped up on it, square cheek guards either side of his face, a round ear pod on each side and
    one antenna out of the left."""
    x, _, z = middle
    helmet.box((15, 2 * face + 4.4, 2 * face + 1), ARMOUR, bevel=3.5, at=(x - 6, 0, z + 0.6))
    helmet.box((15.4, 3, 1.6), matte(c.ORANGE), at=(x - 6, 0, z + face + 1))
    helmet.box((6, 2 * face + 4.4, 3.6), ARMOUR, bevel=1.5, at=(x + 1, 0, z + face - 0.6))
    visor = helmet.part(at=(x + 3.6, 0, z + face + 1.4), turn=(0, -30, 0))
    visor.box((1.4, 2 * face + 1, 4.4), metal(c.mix(c.INK, c.SKY, 0.35)))
    visor.box((0.4, 2 * face - 3, 0.8), glow(c.mix(c.SKY, c.TEAL, 0.6)), at=(0.7, 0, 0.6))
    for side in LEFT_AND_RIGHT:
        helmet.box((8, 2.6, 11), ARMOUR, bevel=1.2, at=(x + 1.5, side * (face + 0.8), z - 3.6))
        helmet.cylinder(3.2, 1.6, f.DARK_STEEL, at=(x - 4, side * (face + 2), z + 1), turn=(side * -90, 0, 0))
        helmet.ring(2.2, 0.45, glow(c.mix(c.SKY, c.TEAL, 0.6)), at=(x - 4, side * (face + 3.7), z + 1),
                    turn=(90, 0, 0))
    helmet.tube([(x - 5, -(face + 3.2), z + 4), (x - 6.5, -(face + 4.4), z + 13)], 0.55, f.DARK_STEEL)
    helmet.ball(1.3, glow(c.mix(c.SKY, c.TEAL, 0.6)), at=(x - 6.5, -(face + 4.4), z + 13.8))


@caster.but(portrait="dawn", portrait_pose=Pose("portrait", 0, 60))
def hero_jatgirl(model):
    """A pilot girl in goggles with a jet pack and a red scarf round her neck. Her flying suit is a pale sand, lighter
    than her dark brown hair, so that she is not taken for Ironhand in his navy, the bear or the sniper."""
    # Her card's suit is a warmer sand, and what is painted with it is made twice, once for her battle and once for
    # her card, each part in the place among the others that it had, so that her battle pictures stay as drawn.
    battle, card = rig.keyed("portrait", scale={0: 0}), rig.only("portrait")
    suits = ((battle, matte(JUMPSUIT)), (card, matte(JATGIRL_CARD_SUIT)))
    for shown, suit in suits:
        f.legs(model.part(shown), 15, 4.4, 2.5, suit, matte(c.INK), stride=38)
    model.mark("knee", (0, 0, 15 / 2))
    trunk = model.part(*rig.walk(2), at=(0, 0, 15))
    for shown, suit in suits:
        trunk.part(shown).lathe([(7, -1), (6, 6), (8, 13), (5, 17)], suit)
    straps = trunk.part()
    # A red scarf wound round her neck.
    scarf = trunk.part()
    head = trunk.part(rig.swing(8, Z), rig.glance(), at=(1, 0, 23.4), scale=JATGIRL_HEAD)
    _face(head, 7, look="grin", brow=c.mix(c.WOOD_DARK, c.INK, 0.3))
    hair = matte(c.WOOD_DARK)
    # Her hair starts high enough on her brow to leave her brows in the open.
    head.dome((7.4, 7.4, 6), hair, at=(-0.4, 0, HAIRLINE))
    # A ponytail out of the back of her head, under the strap of her goggles.
    # It hangs close behind her head, so that it does not stand out from it like an ear.
    head.tube([(-5.4, 0, 3), (-7.8, -1.4, 0.8), (-8.6, -2.2, -3.6)], 2.4, hair, end=1.2)
    # Her jet pack: two tanks apart on her back, their domed tops standing out over both her shoulders, each with a
    # dark nozzle under it low at her side, held on a plate across her back that hangs from two straps over her
    # shoulders. Its flame is a tapering orange drop under a yellow-white core that burns at the nozzle.
    core, tongue = glow(c.mix(c.SPARK, c.WHITE, 0.3)), glow(c.mix(c.FIRE, c.ORANGE_LIGHT, 0.5))
    for side in LEFT_AND_RIGHT:
        straps.tube([(-6.6, side * 4, 14.6), (-3.4, side * 4.2, 17.6), (2.6, side * 4.2, 17.6), (7.8, side * 3.8, 12.6),
                     (6.8, side * 3.6, 7)], 0.9, matte(c.mix(c.IRON, c.WOOD_DARK, 0.4)))
    for side in LEFT_AND_RIGHT:
        # Her goggles are pushed up on her brow, each lens lying flat on her hair, so that her eyes look out under
        # them alike.
        brow = np.array((0.62, side * 0.4, 0.68)) / np.linalg.norm((0.62, 0.4, 0.68))
        lens = head.part(at=tuple(np.add((-0.4, 0, HAIRLINE), brow * 7.3)),
                         turn=(0, -math.degrees(math.asin(brow[2])), math.degrees(math.atan2(brow[1], brow[0]))))
        lens.ring(2.2, 0.7, f.BRASS, turn=(0, 90, 0))
        lens.cylinder(1.7, 0.6, matte(c.mix(c.SKY, c.INK, 0.35)), at=(-0.2, 0, 0), turn=(0, 90, 0))
    # In battle the tanks stand wide apart, so that both show beside her from every side; her card draws them in
    # behind her shoulders, each held to the plate by a strap of its own. Its tanks are painted red, where steel
    # was lost in the card's grey sky, and their flames burn bigger and turned out from her, so that both show.
    far_apart = {side: (7.4, JET_TANKS) for side in LEFT_AND_RIGHT}
    for spread, shown in ((far_apart, battle), (JATGIRL_CARD_TANKS, card)):
        on_card = spread is JATGIRL_CARD_TANKS
        steel, nozzle = (JATGIRL_CARD_TANK, metal(c.BRASS)) if on_card else (f.STEEL, f.DARK_STEEL)
        pack = trunk.part(shown)
        near, far = spread[-1][1], spread[1][1]
        pack.box((2, near + far - 1, 7), metal(c.mix(c.IRON, c.WHITE, 0.3)), at=(-7.6, (far - near) / 2, 10.5))
        for side in LEFT_AND_RIGHT:
            back, out = spread[side]
            tank = pack.part(at=(-back, side * out, 8.5))
            tank.cylinder(3, 15.5, steel)
            tank.dome(3, steel, at=(0, 0, 15.5))
            tank.cylinder(1.6, 2.6, nozzle, top=2.4, at=(0, 0, -2.6))
            flame = tank
            if on_card:
                # Grown and leant about the nozzle's mouth, 2.6 under the tank.
                flame = tank.part(at=(0, 0, -2.6)).part(turn=(side * JATGIRL_CARD_FLAME[1], 0, 0),
                                                        scale=JATGIRL_CARD_FLAME[0]).part(at=(0, 0, 2.6))
            hot, outer = (glow(JATGIRL_CARD_CORE), glow(JATGIRL_CARD_TONGUE)) if on_card else (core, tongue)
            flame.lathe([(0.05, -8.6), (1.1, -7.4), (1.9, -5.4), (2, -3.8), (1.6, -2.6)], hot, bevel=0)
            flame.lathe([(0.05, -12.6), (0.9, -11.4), (2, -9), (2.6, -6.6), (2.3, -4.6)], outer, bevel=0)
            if on_card:
                tank.ring(3.1, 0.7, matte(c.mix(c.IRON, c.WOOD_DARK, 0.4)), at=(0, 0, 11.5))
    scarf.ring(4.6, 1.3, matte(c.RED), at=(0, 0, 17.4))
    for shown, suit in suits:
        arms = trunk.part(shown)
        f.arm(arms, 1, (0, 8, 12), 11, 2, suit, matte(c.SKIN), blow=90)
        f.arm(arms, -1, (0, 8, 12), 11, 2, suit, matte(c.SKIN))


@caster.but(portrait="embers", portrait_pose=Pose("portrait", 0, 60))
def hero_flamer(model):
    """A stout stoker in a mask, a fuel tank on his back and a flame nozzle in both hands."""
    _legs(model, 15, 6, 3.6, matte(c.IRON), matte(c.INK), stride=28)
    trunk = model.part(*rig.walk(1.4), at=(0, 0, 15))
    suit = [(11, -2), (12.5, 7), (11, 16), (8, 19)]
    trunk.lathe(suit, matte(c.ORANGE_DARK))
    # A dark grey harness holds his tank: a belt round his waist and a strap up over each shoulder.
    harness = matte(FLAMER_HARNESS)
    f.band(trunk, 11.9, 0.6, 2.2, harness)
    for side in LEFT_AND_RIGHT:
        turn = math.radians(side * 30)
        strap = [(r * math.cos(turn), r * math.sin(turn), z) for r, z in ((12, 2.4), (12.9, 7), (11.4, 16))]
        trunk.tube(strap + [(4, side * 6.4, 19.6), (-4, side * 6.4, 19.6)], 0.7, harness)
    # His tank is a warning red with a black band, darker than his orange suit and the pale rays behind him.
    tank = trunk.part(at=(-12, 0, 8))
    tank.cylinder(6, 20, Paint(FUEL_RED))
    f.band(tank, 6.2, 14, 2, matte(c.INK))
    head = trunk.part(rig.swing(6, Z), rig.glance(), at=(1, 0, 25))
    head.ball(8, c.IRON)
    for side in LEFT_AND_RIGHT:
        _eye(head, 2.3, glow(c.ORANGE_LIGHT), at=(6.6, side * 3, 1.6))
    head.cylinder(3, 5, f.DARK_STEEL, at=(7, 0, -4), turn=(0, 90, 0))
    # A dark gunmetal barrel that flares at its tip; his card shows the hose that feeds it from his tank.
    held = trunk.part(rig.keyed("portrait", turn={0: FLAMER_HOLD}), at=(4, 11, 13))
    nozzle = f.arm(held, 1, (0, 0, 0), 12, 3, matte(c.ORANGE_DARK), matte(c.INK), blow=40).part(turn=(0, 80, 0))
    held.part(rig.only("portrait")).ball(FLAMER_CARD_SHOULDER, matte(c.ORANGE_DARK))
    gunmetal = metal(c.mix(c.IRON, c.TIN_DARK, 0.3))
    nozzle.cylinder(1.8, 17, gunmetal, at=(0, 0, -3))
    nozzle.cylinder(2.3, 2.4, f.DARK_STEEL, at=(0, 0, -3.6))
    nozzle.ring(2, 0.5, f.BRASS, at=(0, 0, 8), turn=(0, 0, 0))
    nozzle.lathe([(1.8, 0), (2.3, 2.4), (3.4, 4.4)], gunmetal, at=(0, 0, 14))
    nozzle.cylinder(2.8, 0.4, f.HOLLOW, at=(0, 0, 18.1))
    # A pilot flame licks well out past its mouth, orange round a pale yellow core.
    flame = nozzle.part(rig.keyed("portrait", scale={0: 0}), at=(0, 0, 18.2), scale=1.5)
    flame.tube([(0, 0, 0), (1.2, 0.7, 3.2), (-0.9, -0.4, 6.4), (0.9, 0.3, 10.2)], 3.4, glow(c.ORANGE), end=0.4)
    # Its core stands a little towards us, so that it shows through.
    flame.tube([(1, -0.8, 0.2), (1.7, -0.4, 2.8), (0.7, -0.8, 5.8)], 2.2, glow(c.mix(c.SPARK, c.WHITE, 0.55)),
               end=0.6)
    # His card's flame is a teardrop of orange tongues round a big core of yellow-white that stands out before them,
    # towards us, so that on a small card the flame reads as fire, light at its heart.
    card_flame = nozzle.part(rig.only("portrait"), at=(0, 0, 18.2), scale=1.5)
    card_flame.lathe([(0.05, -0.6), (2.4, 0.6), (3.5, 3.2), (3.4, 6), (2.4, 8.8), (1.1, 11.4), (0.05, 13.4)],
                     glow(c.ORANGE), bevel=0)
    card_flame.tube([(1.6, 1.4, 6), (2.8, 2.2, 9.4), (2.2, 1.6, 12.6)], 1.5, glow(c.FIRE), end=0.3)
    card_flame.tube([(-1.6, -0.4, 5.4), (-2.8, -0.8, 8.6), (-2.6, -1.2, 11)], 1.3, glow(c.FIRE), end=0.3)
    across, size = FLAMER_CARD_CORE
    core = card_flame.part(at=tuple(np.multiply(FLAMER_CARD_TOWARDS, across)), scale=size)
    core.lathe([(0.05, -0.4), (2.2, 0.6), (2.6, 2.6), (2, 5), (0.9, 7.2), (0.05, 8.6)],
               glow(c.mix(c.SPARK, c.WHITE, 0.4)), bevel=0)
    # The nozzle's back end as his card holds it: at the wrist, where the arm ends, turned as above.
    rear = (place((4, 11, 13), FLAMER_HOLD) @ place((6, 3.6, -7.44), (0, 80, 0)) @ (0, 0, -3.6, 1))[:3]
    # The hose comes out of the side of his tank by a brass coupling, runs down round his hip and across the front
    # of his belly, and climbs to the nozzle's back end in his fist, so that the card shows what feeds the flame.
    hose = trunk.part(rig.only("portrait"))
    hose.tube([*FLAMER_CARD_HOSE, tuple(rear)], 1.3, f.DARK_STEEL)
    hose.cylinder(1.9, 2.2, f.BRASS, at=FLAMER_CARD_HOSE[0], turn=(90, 0, 0))
    # A round sleeve ends in a dark grey cuff round the wrist of his glove, so that the hand at his hip reads as a
    # hand.
    hand = f.arm(trunk, -1, (4, 11, 13), 12, 3, matte(c.ORANGE), matte(c.INK), fist=1.3)
    # His card rounds the top of that sleeve into a shoulder, as it does the other's, where its flat end stood out
    # from his side like a box.
    trunk.part(rig.only("portrait")).ball(FLAMER_CARD_SHOULDER, matte(c.ORANGE), at=(4, -11, 13))
    hand.ring(3.2, 1.1, matte(FLAMER_HARNESS), at=(-3.2, 0.3, 0.8), turn=(0, 103, 0))


@caster.but(portrait="forest", portrait_pose=Pose("portrait", 0, 62), portrait_shadow=4)
def hero_dino(model):
    """A green clockwork lizard on two legs with a long tail and two small arms, two rocket tubes side by side on a
    saddle on its back and a row of orange spikes behind them."""
    # Its legs are a shade darker than its body, so that at a glance they stand apart from it. Its card's legs are
    # lighter, so that on a small card its feet do not sink into one dark lump with its arms and the shadow.
    f.legs(model.part(rig.keyed("portrait", scale={0: 0})), 14, 6, 4, matte(DINO_THIGH),
           matte(c.mix(DINO_LIMB, c.INK, 0.3)), stride=30, round_feet=True)
    f.legs(model.part(rig.only("portrait")), 14, 6, 4, matte(DINO_CARD_THIGH), matte(DINO_CARD_FOOT), round_feet=True)
    model.mark("knee", (0, 0, 14 / 2))
    trunk = model.part(*rig.walk(1.6), at=(0, 0, 14), turn=(0, 20, 0))
    trunk.ball((14, 10, 11), matte(DINO_GREEN), at=(0, 0, 8))
    # A crease of shadow where each leg meets the body.
    for side in LEFT_AND_RIGHT:
        trunk.ball((5.4, 3.6, 2.4), matte(DINO_SHADOW), at=(0.5, side * 6, -1.4))
    # A paler belly and throat, a shade apart from the head above them.
    belly = matte(DINO_BELLY)
    trunk.ball((8.6, 9, 10.4), belly, at=(6.6, 0, 7))
    trunk.ball((5.4, 6.6, 6), belly, at=(10.4, 0, 15.2))
    # Its card's belly and throat are paler still, nearly cream, so that they part from its hide on a small card; they
    # stand well out of the battle's belly, as two faces nearly flush would show specks of one through the other.
    card_belly = trunk.part(rig.only("portrait"))
    card_belly.ball((9.0, 9.4, 10.8), matte(DINO_CARD_BELLY), at=(6.6, 0, 7))
    card_belly.ball((5.8, 7.0, 6.4), matte(DINO_CARD_BELLY), at=(10.4, 0, 15.2))
    # A band of shadow under the jaw, between the head and the body.
    trunk.ball((6.6, 8.4, 3.6), matte(DINO_SHADOW), at=(11, 0, 15.6))
    # Two small arms held before its chest, each ending in a green hand of three claws with cream tips.
    arms = trunk.part(rig.keyed("portrait", at={0: DINO_CARD_ARMS}))
    for side in LEFT_AND_RIGHT:
        # Bent at the elbow: down from the shoulder, then forward to the hand.
        arms.tube([(8, side * 8, 9), (9.4, side * 10, 5), (12.8, side * 9.6, 3.6), (15.6, side * 8.6, 3.6)], 2.8,
                   matte(DINO_LIMB), end=2.2)
        hand = arms.part(at=(16.4, side * 8.5, 2.8))
        hand.ball(2.3, matte(DINO_LIMB))
        for spread in (-1, 0, 1):
            claw = hand.part(turn=(0, 125, spread * 34 - side * 10))
            claw.cylinder(0.95, 2.6, matte(DINO_LIMB), top=0.75, at=(0, 0, 1.4))
            claw.cone(0.75, 1.9, matte(c.CREAM), at=(0, 0, 3.9))
    tail = trunk.part(rig.swing(16, Z), at=(-12, 0, 6))
    tail.tube([(0, 0, 0), (-12, 0, -4), (-24, 0, -10)], 5, matte(DINO_GREEN), end=0.3)
    # Two smaller spikes down its tail, after those on its back, in the card's colour of the crest there.
    for shown, spike in ((rig.keyed("portrait", scale={0: 0}), DINO_SPIKE), (rig.only("portrait"), DINO_CARD_SPIKE)):
        spikes = tail.part(shown)
        for x, z, size in ((-8, 0.2, 2), (-16, -4.4, 1.4)):
            spikes.cone(size, size * 1.9, matte(spike), at=(x, 0, z), turn=(0, -70, 0))
    # Its card turns its head to us, so that both its eyes sit inside the outline of its head. The head is big, so
    # that its face fills the middle of its card; a little less so there, where a card frames every hero by his face,
    # so that its body is shown bigger, as the humans' are.
    head = trunk.part(rig.swing(8, Z), rig.glance(), rig.kick(14),
                      rig.keyed("portrait", at={0: DINO_CARD_HEAD_AT}, turn={0: DINO_GLANCE},
                                scale={0: DINO_CARD_HEAD}), at=(12.6, 0, 21), scale=DINO_HEAD)
    head.ball((10, 7, 7), matte(DINO_GREEN))
    # Its jaw hangs open under the snout, a dark red mouth between, a row of white teeth along each side of it.
    head.ball((8, 5.6, 2.4), matte(c.mix(DINO_GREEN, DINO_SHADOW, 0.6)), at=(4, 0, -6.4), turn=(0, 8, 0))
    head.ball((6.4, 4.8, 2.6), matte(c.mix(c.RED, c.INK, 0.55)), at=(5, 0, -4))
    for side in LEFT_AND_RIGHT:
        for x, y in ((9.4, 3.55), (7.5, 4.05), (5.6, 4), (3.7, 3.45)):
            head.cone(0.75, 1.8, matte(c.CREAM), at=(x, side * y, -3.4))
        # A big round eye, a white ring round its black.
        head.ball(2.7, matte(c.WHITE), at=(6, side * 3.4, 3))
        # Both pupils sit to the same side of their whites, so that the two look at us together.
        _eye(head, 1.7, c.INK, at=(8.1, side * 3.4 - 0.5, 3.3), centre=(5, side * 0.4, 3))
    # The saddle on its back carries both tubes, side by side and aimed ahead over its head, so that their mouths
    # look out: dark gunmetal, well apart from the pale rays behind it. Its card turns the saddle so that the tubes
    # point up and out past its head, slantwise to us, their length in sight and their mouths seen aslant.
    saddle = trunk.part(rig.keyed("portrait", at={0: DINO_CARD_SADDLE}, turn={0: DINO_CARD_AIM}), at=(-4.6, 0, 18.2))
    # Its card leaves the saddle out, where it showed as a dark ball between the head and the launcher.
    saddle.part(rig.keyed("portrait", scale={0: 0})).ball((6, 7.4, 2.6), c.IRON, turn=(0, -20, 0))
    # A leather strap holds the saddle on: from behind its shoulder over the top and across its chest to the hip. Its
    # card leaves it out, where it ran down from the hand like the handle of a mallet.
    strap = trunk.part(rig.keyed("portrait", scale={0: 0}))
    strap.tube([(-4.2, 6.5, 16.9), (2.9, 7.3, 16.5), (9.3, 6, 14.6), (15.2, 0.8, 10.5), (11.8, -6.8, 4.2),
                (4.1, -9.3, 2.8)], 1.5, matte(DINO_STRAP))
    # Its card carries the launcher on its shoulder, on a strap of its own from the launcher's foot over the top of
    # the shoulder and high across its chest, under its jaw and above its arms, to its other shoulder.
    sling = trunk.part(rig.only("portrait"))
    sling.tube([(-3.6, 13, 11), (1, 11.2, 16.4), (8, 9.4, 16.4), (14, 5.4, 14.4), (16.6, 0, 12.6), (14.8, -6, 12.2),
                (9, -10.6, 12.6)], 1.5, matte(DINO_STRAP))
    for side in LEFT_AND_RIGHT:
        # Each mouth is a thick dark steel muzzle round a thin orange rim, so that on a small card the two read as
        # the ends of barrels, not as a second pair of eyes. Its card carries a launcher of its own instead, where
        # the two side by side read as one bent pipe and one alone, grey, as nothing.
        tube = saddle.part(rig.keyed("portrait", scale={0: 0}), at=(-3.4, side * 3.2, 3.4), turn=(0, -14, 0))
        mouth = f.barrel(tube, 1.9, 14, metal(DINO_GUNMETAL), lip=metal(DINO_MUZZLE))
        tube.ring(2.05, 0.8, matte(DINO_BAND), at=(8.5, 0, 0), turn=FORWARD)
        mouth.ring(2.5, 1, metal(DINO_MUZZLE), at=(-0.8, 0, 0), turn=FORWARD)
        mouth.ring(1.75, 0.22, matte(c.ORANGE), at=(0.35, 0, 0), turn=FORWARD)
    # Big spikes down its back, standing out from behind the saddle and leaning back, low enough to leave its card
    # room at the top.
    # Three broad plates, flat across and round at the tip.
    # Its card paints them in a colour of their own, low on its back, so that they read as its crest and not as a
    # leaf behind it.
    for shown, spike, low in ((rig.keyed("portrait", scale={0: 0}), DINO_SPIKE, 0), (rig.only("portrait"),
                                                                                     DINO_CARD_SPIKE, DINO_CARD_CREST)):
        plates = trunk.part(shown)
        for x, z, lean, size in ((-7.4, 19.4, -34, 1.15), (-11.8, 16, -56, 1.05), (-14.6, 11, -80, 0.9)):
            plate = plates.part(at=(x, 0, z - low * size), turn=(0, lean - 10, 0), scale=(size, size * 0.42, size))
            plate.cone(4.4, 7, matte(spike))
            plate.ball(1, matte(spike), at=(0, 0, 6.4))
    _dino_card_launcher(saddle.part(rig.only("portrait"), at=DINO_CARD_LAUNCHER_AT))


def _dino_card_launcher(part):
    """The dino's card's launcher: a dark tube banded in brass, a red rocket's nose out of its mouth and its fins out
    of its back end, so that on a small card it reads as one thing that fires rockets."""
    tube = part.part(turn=(0, -14, 0))
    mouth = f.barrel(tube, DINO_CARD_TUBE, 15, metal(DINO_MUZZLE), lip=metal(c.BRASS))
    for x in (2.5, 10):
        tube.ring(DINO_CARD_TUBE * 1.05, 0.7, metal(c.BRASS), at=(x, 0, 0), turn=FORWARD)
    mouth.cylinder(DINO_CARD_TUBE * 0.7, 1.6, matte(c.CREAM), turn=FORWARD)
    mouth.cone(DINO_CARD_TUBE * 0.7, 4.2, matte(c.RED), at=(1.6, 0, 0), turn=FORWARD)
    for fin in tube.part(turn=FORWARD).around(3, start=30):
        fin.box((0.5, 2.2, 2.6), matte(c.RED), at=(1.6, 0, -1.6))


# Her card turns her face to us, so that both eyes sit well inside it, clear of her pigtails.
@caster.but(portrait="dusk", portrait_pose=Pose("portrait", 0, 72))
def hero_bombgirl(model):
    """A girl with pigtails carrying a round black bomb with a burning fuse."""
    _legs(model, 15, 4.4, 2.5, matte(c.VIOLET_DARK), matte(c.INK), stride=36)
    trunk = model.part(*rig.walk(2), at=(0, 0, 15))
    trunk.lathe([(9, -2), (6, 6), (8, 13), (5, 17)], matte(c.YELLOW))
    head = trunk.part(rig.swing(8, Z), rig.glance(), at=(1, 0, 23))
    _face(head, 7, look="grin", brow=c.mix(c.RED, c.INK, 0.45))
    head.dome((7.4, 7.4, 6), matte(c.RED), at=(-0.6, 0, HAIRLINE))
    # Her pigtails are bunches of chestnut hair, tied at the root by a knot of her bandana and tapering to a point.
    hair = matte(BOMBGIRL_HAIR)
    for side in LEFT_AND_RIGHT:
        head.ball(1.6, matte(c.RED), at=(-3, side * 6.4, 1.6))
        head.tube([(-3.4, side * 7.2, 1), (-4.8, side * 9.6, -1.6), (-5.4, side * 10.8, -5), (-5, side * 11, -9.4)],
                  2.5, hair, end=0.7)
    # She holds her bomb up on her palm, her fingers curled up round its underside.
    hand = f.arm(trunk, 1, (0, 8, 12), 11, 2, matte(c.YELLOW), matte(c.SKIN), blow=130)
    bomb = hand.part(at=(3, 0, 8.5))
    bomb.ball(7, c.INK)
    for across in (-50, -20, 10, 40):
        finger = np.radians((138, across))
        bomb.ball(1.15, matte(c.SKIN), at=tuple(7.2 * np.array((np.sin(finger[0]) * np.cos(finger[1]),
                                                                np.sin(finger[0]) * np.sin(finger[1]),
                                                                np.cos(finger[0])))))
    bomb.tube([(0, 0, 6), (1, 0, 10), (3, 0, 12)], 0.9, f.PLANK)
    # The fuse's spark: a four-pointed star of orange round a yellow core.
    spark = bomb.part(at=(3, 0, 12.5))
    spark.ball(1.5, glow(c.SPARK))
    # Points out to the sides, up and down, so that from any side it shows four.
    for point in spark.around(4, 0, 0):
        point.cone(1.1, 4.2, glow(c.ORANGE), turn=(0, 90, 0))
    for turn in ((0, 0, 0), (180, 0, 0)):
        spark.cone(1.1, 4.2, glow(c.ORANGE), turn=turn)
    f.arm(trunk, -1, (0, 8, 12), 11, 2, matte(c.YELLOW), matte(c.SKIN))
    # A dark belt at her waist carries two small bombs in front.
    f.band(trunk, 7, 3.4, 1.4, matte(c.WOOD_DARK))
    for side in LEFT_AND_RIGHT:
        trunk.ball(1.7, c.INK, at=(7.4, side * 3.2, 3.4))
        # Each with a stub of fuse, so that they read as bombs and not as buttons.
        trunk.tube([(7.6, side * 3.2, 4.9), (8, side * 3.6, 6.4)], 0.4, f.PLANK)


# His card turns his face to us under the lifted brim of his hat, his rifle held slantwise across him so that its
# scope and its whole length show.
@caster.but(portrait="frost", portrait_pose=Pose("portrait", 0, 66))
def hero_sniper(model):
    """A lean scout in a long coat and a wide hat with a rifle as long as himself."""
    _legs(model, 18, 4.2, 2.4, matte(c.WOOD_DARK), matte(c.INK), stride=34)
    trunk = model.part(*rig.walk(), at=(0, 0, 18))
    trunk.lathe([(9, -8), (7, 2), (7, 12), (5, 17)], matte(OLIVE))
    card = trunk.part(rig.only("portrait"))
    card.lathe(SNIPER_CARD_COAT, matte(OLIVE))
    f.band(card, 7.9, 2.6, 1.8, matte(c.WOOD_DARK))
    card.box((0.8, 2.6, 2.2), f.BRASS, at=(7.9, 0, 3.5))
    model.part(rig.only("portrait")).mark("knee", (0, 0, SNIPER_CARD_FRAME * 2 - 18 / 2))
    head = trunk.part(rig.swing(6, Z), rig.glance(), at=(1, 0, 24))
    head.ball(6, matte(c.SKIN))
    _eye(head, 1.2, c.INK, at=(5.3, -2.3, 0.7), shine=True)
    # The brass eyepiece of his sight rings his right eye, which looks out through its pale glass, bigger than the
    # other, so that it still reads as an eye on the smallest card.
    head.cylinder(1.85, 0.9, f.BRASS, at=(5.1, 2.4, 0.7), turn=FORWARD)
    head.cylinder(1.5, 0.3, matte(c.WHITE), at=(5.95, 2.4, 0.7), turn=FORWARD)
    _eye(head, 1.26, c.INK, at=(6.3, 2.4, 0.7), centre=(0, 2.4, 0.7), shine=True)
    _expression(head, 6, (5.3, 2.3, 0.7), look="set")
    # The brim sits high on his brow and tips up at the front, so that his eyes show under it; his card tips it
    # further back off a narrower brim, so that his face takes the light as the other humans' do.
    hat = head.part(rig.keyed("portrait", at={0: (-0.6, 0, 0.6)}, turn={0: (0, -12, 0)}), at=(-0.6, 0, 4.4),
                    turn=(0, -10, 0))
    hat.part(rig.keyed("portrait", scale={0: (0.8, 0.8, 1)})).cylinder(10, 1.1, matte(c.WOOD_DARK))
    hat.cylinder(6.2, 5.6, matte(c.WOOD_DARK), at=(0.2, 0, 0))
    hat.cylinder(6.3, 1.2, matte(c.INK), at=(0.2, 0, 0.9))
    held = trunk.part(rig.keyed("portrait", turn={0: SNIPER_CARD_RIGHT}), at=(0, 8, 12))
    hand = f.arm(held, 1, (0, 0, 0), 12, 2, matte(OLIVE), matte(c.SKIN), blow=20)
    _rifle(hand.part(rig.keyed("portrait", scale={0: 0}), at=(-13, 0, 0), turn=(0, -2, 0)), RIFLE)
    card_rifle = trunk.part(rig.only("portrait"), **SNIPER_CARD_RIFLE)
    _rifle(card_rifle, SNIPER_CARD_LENGTH, SNIPER_CARD_WOOD)
    # His left hand holds the fore-stock from under it, its fingers curled up over the side turned to us.
    for x in SNIPER_CARD_FINGERS:
        card_rifle.tube([(x, 1.1, -2.2), (x, 2.05, -0.7), (x, 1.75, 0.8)], 0.78, matte(c.SKIN), end=0.7)
    lifted = trunk.part(rig.keyed("portrait", turn={0: SNIPER_CARD_LEFT}), at=(0, -8, 12))
    f.arm(lifted, -1, (0, 0, 0), 12, 2, matte(OLIVE), matte(c.SKIN), cuff=True)


def _rifle(gun, length, wood=SNIPER_WOOD):
    """A long rifle whose butt is at x = 0 and whose muzzle is `length` along +x, its top +z: a wooden stock that
    narrows to the wrist, a trigger in its guard before the wrist, a dark barrel on the fore-stock, and a telescopic
    sight along its top, a black tube with brass rings at both ends and its dark glass looking ahead."""
    gun.plate([(0, 2), (0, -4.4), (2.4, -4.4), (11, -1.4), (26, -1.2), (27, 1), (12, 1.2)], 2.8, Paint(wood),
              turn=RIGHTWARD)
    gun.box((1, 2.8, 6.2), matte(c.INK), at=(0, 0, -1.2))
    # The guard is a thick loop whose top half is sunk in the stock, so that it hangs from it, on a strap along the
    # stock's underside.
    gun.box((5, 1.3, 0.6), c.IRON, at=(12.4, 0, -1.4))
    gun.ring(1.3, 0.5, c.IRON, at=(12.4, 0, -1.7), turn=RIGHTWARD)
    gun.box((0.5, 0.5, 1.4), c.IRON, at=(12.2, 0, -2))
    gun.cylinder(1.1, length - 12, f.DARK_STEEL, at=(12, 0, 1.6), turn=FORWARD)
    gun.ring(1.35, 0.45, f.BRASS, at=(length - 1, 0, 1.6), turn=FORWARD)
    scope = gun.part(at=(10, 0, 4.6))
    scope.cylinder(1.15, 13, matte(c.INK), turn=FORWARD)
    scope.box((2, 1, 1.6), matte(c.INK), at=(4, 0, -1.4))
    scope.box((2, 1, 1.6), matte(c.INK), at=(9, 0, -1.4))
    for x, radius in ((0, 1.5), (13, 1.8)):
        scope.cylinder(radius, 2.2, f.BRASS, at=(x - 1.1, 0, 0), turn=FORWARD)
    scope.cylinder(1.4, 0.3, matte(c.mix(c.SKY, c.INK, 0.55)), at=(14.05, 0, 0), turn=FORWARD)


# His card turns his head to us, his eyes big and high, clear of his claws.
@caster.but(portrait="forest", portrait_pose=Pose("portrait", 0, 74), portrait_shadow=4)
def hero_bugay(model):
    """A big beetle of brass and teal on four legs, with two feelers and claws."""
    # His card draws his legs in a little, clear of its sides.
    legs = model.part(rig.keyed("portrait", scale={0: BUGAY_CARD_LEGS}))
    _beetle_legs(legs, (50, 120), 8, 10, 14, 2.2, f.BRASS, matte(c.TEAL_DARK), matte(BUGAY_HEAD))
    trunk = model.part(rig.bob(1.2, during="move"), at=(0, 0, 12))
    trunk.ball((15, 12, 9), matte(BUGAY_BODY), at=(-3, 0, 4))
    # His brass shell overhangs his teal body all round, so that the two meet in one clean rim. It is enamelled, so
    # that it takes a small highlight where bare brass would throw a glare across his whole back.
    trunk.dome((16.8, 13, 8), BUGAY_SHELL, at=(-4, 0, 6))
    # A dark seam parts the two halves of his shell down its back.
    seam = [(x, 0, 6 + 8.05 * math.sqrt(max(0, 1 - ((x + 4) / 16.8) ** 2))) for x in range(-18, 12, 2)]
    trunk.tube(seam, 0.4, matte(c.BRASS_DARK))
    head = trunk.part(rig.swing(8, Z), at=(10, 0, 6))
    head.ball(6, matte(BUGAY_HEAD))
    # A dark collar under the rim of his shell, so that his yellow eyes stand apart from its amber.
    head.ball((3.4, 6.6, 4.6), matte(BUGAY_COLLAR), at=(-2.6, 0, 3.4))
    for side in LEFT_AND_RIGHT:
        head.ball(2.9, c.INK, at=(3.4, side * 3.1, 3))
        _eye(head, 2.3, glow(c.SPARK), at=(4.4, side * 3.6, 3.4), centre=(0, 0, 1))
        # His feelers spring from the top of his head behind his eyes and splay apart, clear of his shell.
        head.tube([(0.6, side * 2.6, 5.4), (4, side * 9, 10.4), (8.4, side * 14.6, 12.8)], 0.8, f.BRASS)
        # Hooked mandibles of bone, splayed outward alike on both sides and curling in at their tips, short enough
        # that they are not taken for legs.
        claw = head.part(rig.strike(30 if side > 0 else 0), at=(5, side * 4, -3), turn=(0, 0, side * 28))
        claw.tube([(0, 0, 0), (5, side * 0.6, -0.6), (8.2, -side * 1.2, -1.2), (9.2, -side * 3, -1.4)], 2.1,
                  matte(BUGAY_MANDIBLE), end=0.3)


def _beetle_legs(part, bearings, radius, height, reach, thickness, paint, knee_paint, thigh_paint):
    """The kit's insect legs, stepping as theirs do, with thighs of `thigh_paint`: the beetle's are of his dark
    teal, where the kit's grey ones showed between his legs like bare plates."""
    for index, bearing in enumerate(bearings):
        for side in LEFT_AND_RIGHT:
            phase = 0.5 * (index + (side > 0))
            leg = part.part(turn=side * bearing).part(rig.swing(20 * side, Z, phase), rig.lift(-24, phase=phase),
                                                      at=(radius, 0, height))
            knee = (reach * 0.62, 0, height * 0.35)
            leg.tube([(0, 0, 0), knee], thickness * 0.7, thigh_paint)
            leg.ball(thickness * 1.6, knee_paint, at=knee)
            leg.tube([knee, (reach * 0.92, 0, -height * 0.3), (reach, 0, -height)], thickness * 1.25, paint, end=0.6)


def _cross(part, reach, half_width, **where):
    """A red cross facing ahead, cut from one sheet, so that no seam shows where its bars would meet: each bar runs
    `reach` from its middle and is twice `half_width` wide."""
    r, w = reach, half_width
    outline = [(w, r), (-w, r), (-w, w), (-r, w), (-r, -w), (-w, -w), (-w, -r), (w, -r), (w, -w), (r, -w), (r, w),
               (w, w)]
    part.part(**where).plate(outline, 1, matte(c.RED), turn=(90, 0, 90))


@caster.but(portrait="day", portrait_pose=Pose("portrait", 0, 60))
def hero_medic(model):
    """A nurse in a pale coat with a red belt, a red cross on her cap and a great syringe."""
    # Her coat is a pale blue-grey, lit near white and shaded a cool grey, so that it parts from the pale rays
    # behind her; a red belt at her waist.
    coat = matte(MEDIC_COAT)
    _legs(model, 16, 4.4, 2.5, coat, matte(c.RED), stride=36)
    trunk = model.part(*rig.walk(1.6), at=(0, 0, 16))
    # Its skirt under her belt is a cool grey, as is its side away from the light on her card.
    trunk.lathe([(10, -4), (7, 4)], matte(COOL_SHADE))
    trunk.lathe([(7, 4), (8, 13), (5, 17)], coat)
    _shade(trunk.part(rig.only("portrait")), [(7, 4), (8, 13)], matte(COOL_SHADE))
    f.band(trunk, 7.6, 4.6, 1.6, matte(c.RED))
    _cross(trunk, 3.6, 1.1, at=(8.2, 0, MEDIC_CROSS))
    head = trunk.part(rig.swing(8, Z), rig.glance(), at=(1, 0, 24))
    _face(head, 7, brow=c.mix(MEDIC_HAIR, c.INK, 0.3))
    # Her hair caps her head evenly on both sides under her nurse's cap, and is done up in a bun behind.
    hair = matte(MEDIC_HAIR)
    head.dome((7.4, 7.4, 6), hair, at=(-0.6, 0, HAIRLINE))
    head.ball(3.2, hair, at=(-7.4, 0, 1.6))
    cap = head.part(at=(0, 0, HAIRLINE + 4.4))
    cap.cylinder(5.4, 4, matte(c.WHITE))
    _cross(cap, 2.2, 0.7, at=(5.2, 0, 2))
    # Her hand holds the syringe's barrel from behind and curls two fingers over it, so that the barrel lies before
    # her hand, not through it: a white plunger rod with a thumb disc out of its back, one deep lime flange across
    # its back end for the fingers, and a long needle out of its front. Her card stands it upright beside her.
    hand = f.arm(trunk, 1, (0, 8, 12), 11, 2, coat, matte(c.SKIN), blow=100, fist=1.2)
    needle = hand.part(rig.keyed("portrait", turn={0: MEDIC_CARD_SYRINGE}), turn=(0, 70, 0)).part(
        turn=(-25, 0, 0)).part(at=(0, -MEDIC_GRIP, 0))
    needle.cylinder(2.4, 14, glow(c.POISON), at=(0, 0, 0))
    # Dark marks of measure along the barrel, so that on a small card it reads as a syringe.
    for mark in (4, 7, 10):
        needle.ring(2.4, 0.14, matte(c.mix(c.POISON, c.INK, 0.7)), at=(0, 0, mark))
    needle.cylinder(0.9, 1.6, f.STEEL, top=0.5, at=(0, 0, 14))
    needle.cylinder(0.4, 12, f.STEEL, at=(0, 0, 15.4))
    needle.cylinder(2.8, 1, f.STEEL, at=(0, 0, -0.6))
    needle.ball((6.2, 2.9, 0.7), matte(c.mix(c.POISON, c.INK, 0.3)), at=(0, 0, -0.2))
    # A long plunger rod out of its back, ending in a broad thumb disc.
    needle.cylinder(0.9, 10, matte(c.WHITE), at=(0, 0, -10.4))
    needle.cylinder(2.5, 0.9, matte(c.WHITE), at=(0, 0, -11.2))
    for lift in (1.6, 4.2):
        needle.tube([(-2.6, MEDIC_GRIP, lift), (-2.9, 0, lift), (-1.4, -2.5, lift)], 0.8, matte(c.SKIN))
    f.arm(trunk, -1, (0, 8, 12), 11, 2, coat, matte(c.SKIN))
