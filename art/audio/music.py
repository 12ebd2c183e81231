"""The compositions. The title's rising call (fifth, root, third, fifth) comes back in the battle and the victory."""

from audio.score import Instrument, Score, Theme, drum, figure, lead, opening_stroke, second, written_out

FLUTE = Instrument(73, -1, .1)
CLARINET = Instrument(71, -1, -.1)
OBOE = Instrument(68, -2, .15)
BASSOON = Instrument(70, -1, -.1, .7)
TRUMPET = Instrument(56, -.5, .1, .85)
HORN = Instrument(60, -.5, -.15)
VIOLINS = Instrument(48, -1, -.1, .98)
MARIMBA = Instrument(12, -1, 0)
VIBES = Instrument(11, -2, .1, 1)
MUSIC_BOX = Instrument(10, -3, .15, 1)
CELESTA = Instrument(8, -4, .2, 1)

SECOND_CLARINET = Instrument(71, -8, -.35)
SECOND_HORN = Instrument(60, -7, -.35)
GLOCKENSPIEL = Instrument(9, -12, .4)
XYLOPHONE = Instrument(13, -9, .35)
ACCORDION = Instrument(21, -11, .35, .6)
GUITAR = Instrument(24, -7, -.35, 1)
HARP = Instrument(46, -7, -.3, 1)
PIZZICATO = Instrument(45, -8, .35)
STRINGS = Instrument(49, -11, 0, .99)
SHORT_STRINGS = Instrument(48, -6, -.3, .6)
TREMOLO = Instrument(44, -11, .2, .99)
BRASS = Instrument(61, -8, .3, .7)
TUBA = Instrument(58, -6, 0, .75)
BASS = Instrument(32, -6, 0)
DRIVING_BASS = Instrument(33, -6, 0, .8)
TIMPANI = Instrument(47, -8, -.1)

DRUMS = Instrument(None, -8)
WAR_DRUMS = Instrument(None, -5)
TRINKETS = Instrument(None, -18, .3)
CYMBALS = Instrument(None, -15, -.25)
KICK, SNARE, LOW_TOM, TOM, HAT, CRASH, TAMBOURINE = 36, 38, 41, 45, 42, 49, 54
SHAKER, HIGH_BLOCK, LOW_BLOCK = 70, 76, 77


def title():
    """A toy march in C."""
    call = Theme("C | F C | Am | G | C | F | Dm G | C",
                 "G4 C5 E5 G5:3 E5:2 | A5:2 F5:2 G5:3 E5 | C5 D5 E5:2 A5:2 E5:2 | D5:6 r:2 |"
                 "G4 C5 E5 G5:3 C6:2 | A5:3 G5 F5:2 A5:2 | F5 E5 D5:2 G5:2 B4:2 | C5:6 r:2")
    answer = Theme("F | G | Em | Am | Dm | E7 | Am D7 | G7",
                   "A4:3 C5 F5:4 | G5:2 F5 E5 D5:4 | G4:3 B4 E5:4 | E5:2 D5 C5 A4:4 |"
                   "D5:3 E5 F5:2 A5:2 | G#5:3 E5 D5:2 B4:2 | C5:2 E5:2 F#5:2 A5:2 | G5:4 F5:2 D5:2")
    workshop = Theme("Am | Em | F | C | Ab | Bb | Gsus | G7",
                     "A5 r E5 r A5 B5 C6:2 | B5 r G5 r E5:4 | F5 r C5 r F5 G5 A5:2 | G5 r E5 r C5:4 |"
                     "Eb5 r C5 r Eb5 F5 Ab5:2 | F5 r D5 r F5 G5 Bb5:2 | C6:4 G5:2 D5:2 | B5:2 G5:2 F5:2 D5:2")
    oompah = figure(TUBA, "1-..v-..", "A1"), figure(PIZZICATO, "..C...C.", "G3")
    march = (drum(DRUMS, KICK, "x...x..."), drum(DRUMS, SNARE, "....x..o....x.oo", "x.oox.oox.x.xoxX"),
             figure(ACCORDION, "..C...CC", "A3"))
    clockwork = drum(TRINKETS, HIGH_BLOCK, "..x...x."), drum(TRINKETS, LOW_BLOCK, "x...x..o")
    pad, crash = figure(STRINGS, "C---C---", "G3"), opening_stroke(CYMBALS, CRASH)
    flowing = pad, figure(HARP, "15895853", "C3"), figure(BASS, "1--11---", "E1")
    return (Score(112)
            .add(call, lead(CLARINET), lead(GLOCKENSPIEL, 1), *oompah, *clockwork)
            .add(call, lead(TRUMPET), second(SECOND_HORN, -1), *oompah, *march, crash)
            .add(answer, lead(FLUTE), second(SECOND_CLARINET), *flowing, drum(TRINKETS, SHAKER, "xoxoxoxo"))
            .add(workshop, lead(MARIMBA), lead(GLOCKENSPIEL), *oompah, *clockwork)
            .add(answer, lead(HORN, -1), lead(VIOLINS), *flowing, *march[:2])
            .add(call, lead(TRUMPET), lead(GLOCKENSPIEL, 1), second(SECOND_HORN, -1), pad, *oompah, *march, crash))


def world_map():
    """A walking tune in G, in six-eight."""
    road = Theme("G | D | Em | C | G | Am | D7 | G",
                 "D5:2 G5 B5:2 G5 | A5:2 F#5 D5:3 | E5:2 G5 B5 A5 G5 | E5:5 r |"
                 "D5:2 G5 B5:2 D6 | C6:2 B5 A5:2 E5 | F#5 G5 A5 C6:2 F#5 | G5:5 r", 6)
    hills = Theme("C | G | Am | Em | F | C | Am | D7",
                  "E5:3 G5:2 E5 | D5:3 B4:3 | C5:2 D5 E5:2 A5 | G5:5 r | A5:3 C6:2 A5 | G5:3 E5:3 |"
                  "E5 D5 C5 E5:2 A5 | F#5:3 D5:2 r", 6)
    horizon = Theme("Em | Bm | C | G | Em | A7 | C | Dsus D",
                    "B4:3 E5:3 | F#5:4 D5:2 | E5:2 F#5 G5:3 | D5:5 r | B4:3 G5:3 | E5:4 C#5:2 | C5:2 E5 G5:3 |"
                    "A5:3 F#5:2 r", 6)
    stroll = figure(GUITAR, "158953", "E2"), figure(BASS, "1--v--", "A1")
    skip = figure(PIZZICATO, "..C..C", "B3"), drum(TRINKETS, SHAKER, "x.ox.o"), drum(TRINKETS, TAMBOURINE, "...o..")
    pad = figure(STRINGS, "C--C--", "G3")
    return (Score(108)
            .add(road, lead(FLUTE), *stroll)
            .add(road, lead(OBOE), second(SECOND_CLARINET), *stroll, *skip)
            .add(hills, lead(CLARINET), pad, *stroll, *skip[1:])
            .add(road, lead(MARIMBA), lead(GLOCKENSPIEL), figure(ACCORDION, ".CC.CC", "B3"), stroll[1], *skip[1:])
            .add(horizon, lead(HORN, -1), pad, figure(HARP, "135898", "G3"), figure(BASS, "1-----", "E1"))
            .add(hills, lead(VIOLINS), second(SECOND_HORN, -1), *stroll, *skip)
            .add(road, lead(FLUTE), second(SECOND_CLARINET), pad, *stroll, *skip))


def calm():
    """Tinkering before the raid, in F, the battle's relative major."""
    bench = Theme("F | Am7 | Bbmaj7 | C | F | Dm7 | Gm7 C7 | F",
                  "A4:2 C5 F5:3 E5:2 | E5:3 C5 A4:4 | D5:2 F5 A5:3 F5:2 | G5:6 r:2 |"
                  "A5:2 G5 F5:3 C5:2 | D5:3 F5 A5:4 | G5:2 D5:2 E5:2 G5:2 | F5:6 r:2")
    lookout = Theme("Dm | Bb | Gm | A7 | Dm | Bb | Gm7 | Csus C",
                    "r:2 A4 D5 F5:4 | F5:2 D5:2 Bb4:4 | r:2 G4 Bb4 D5:3 E5 | C#5:6 r:2 |"
                    "r:2 A4 D5 F5:2 A5:2 | Bb5:3 A5 F5:4 | G5:3 F5 D5:2 Bb4:2 | C5:6 r:2")
    ticking = drum(TRINKETS, HIGH_BLOCK, "..o...o."), drum(TRINKETS, LOW_BLOCK, "o...o...")
    bass, pad = figure(BASS, "1--.v-1.", "A1"), figure(STRINGS, "C---C---", "A3")
    harp = figure(HARP, "158-9-8-", "A2")
    return (Score(88)
            .add(bench, lead(VIBES), bass, figure(PIZZICATO, "..C...C.", "A3"), *ticking)
            .add(lookout, lead(CLARINET), bass, pad, harp)
            .add(bench, lead(FLUTE), second(SECOND_CLARINET), bass, figure(GUITAR, "15851585", "F2"),
                 drum(TRINKETS, SHAKER, "o.oo.oo."))
            .add(lookout, lead(HORN, -1), bass, figure(PIZZICATO, "1.5.8.5.", "D3"), pad, *ticking)
            .add(bench, lead(MUSIC_BOX), bass, pad, harp))


def battle():
    """The march turned to D minor and hurried along."""
    muster = Theme("Dm | Dm | Bb | A", "D4:2 r D4 F4:2 D4:2 | A4:6 r:2 | Bb4:2 r Bb4 A4:2 F4:2 | E4:4 A4:2 r:2")
    charge = Theme("Dm | Bb | C | Dm | Dm | Gm | Bb A | Dm",
                   "A4 D5 F5 A5:3 F5:2 | F5:3 D5 Bb4:2 D5:2 | E5:3 C5 G5:2 E5:2 | F5 E5 D5:4 r:2 |"
                   "A4 D5 F5 A5:3 F5:2 | Bb5:3 A5 G5:2 D5:2 | F5:2 D5:2 E5:2 C#5:2 | D5:6 r:2")
    rally = Theme("F | C | Gm | Dm | Bb | F | Gm | A7",
                  "C5:3 F5:3 A5:2 | G5:6 E5:2 | D5:3 G5:3 Bb5:2 | A5:6 F5:2 | F5:3 Bb5:3 D6:2 | C6:4 A5:2 F5:2 |"
                  "G5:3 A5 Bb5:2 G5:2 | A5:4 G5:2 E5:2")
    scrap = Theme("Dm | Eb | Dm | Eb | Gm | Eb | Asus | A",
                  "D5 D5 r F5 r D5 A4:2 | Eb5 Eb5 r G5 r Eb5 Bb4:2 | D5 D5 r F5 r A5 F5 D5 | G5:2 Eb5:2 Bb4:2 r:2 |"
                  "G5 G5 r Bb5 r G5 D5:2 | G5 G5 r Bb5 r G5 Eb5:2 | E5 D5 E5 A5:3 E5:2 | C#5 E5 A5 E5 C#5 E5 A4:2")
    bass, engine = figure(DRIVING_BASS, "1.11.181", "G1"), figure(SHORT_STRINGS, "11518153", "A2")
    beat = (drum(WAR_DRUMS, KICK, "X..xx..."), drum(WAR_DRUMS, SNARE, "....x.......x..o", "....x.ooxoxoxxXX"),
            drum(WAR_DRUMS, HAT, "xoxoxoxo"))
    toms = drum(WAR_DRUMS, LOW_TOM, "x..x..x."), drum(WAR_DRUMS, TOM, "..o..o.o", "..o.xxxx")
    timpani, crash = figure(TIMPANI, "1.....v.", "C2"), opening_stroke(CYMBALS, CRASH)
    stabs, pad = figure(BRASS, "C..C..C.", "F3"), figure(STRINGS, "C---C---", "A3")
    blocks = drum(TRINKETS, HIGH_BLOCK, ".x.x.xx."), drum(TRINKETS, TAMBOURINE, "..x...x.")
    return (Score(138)
            .add(muster, lead(HORN), bass, engine, *toms, timpani, crash)
            .add(charge, lead(HORN, -1), lead(XYLOPHONE), bass, engine, *beat)
            .add(charge, lead(TRUMPET), second(SECOND_HORN, -1), bass, engine, stabs, *beat, crash)
            .add(rally, lead(VIOLINS), second(SECOND_HORN, -1), bass, figure(PIZZICATO, "15851585", "F3"), *beat,
                 timpani)
            .add(scrap, lead(MARIMBA), lead(BASSOON, -2), bass, *toms, *blocks)
            .add(charge, lead(CLARINET), figure(PIZZICATO, "1.5.8.5.", "D3"), bass, pad, beat[0], *blocks)
            .add(scrap, lead(HORN, -1), lead(XYLOPHONE), bass, engine, *toms, timpani)
            .add(rally, lead(TRUMPET, -1), lead(VIOLINS), lead(GLOCKENSPIEL), bass, engine, *beat, crash)
            .add(charge, lead(TRUMPET), lead(XYLOPHONE), second(SECOND_HORN, -1), bass, engine, stabs, *beat, crash))


def cutscene():
    """A villain on tiptoe, in C minor."""
    sneak = Theme("Cm | Cm | Fm | G7 | Cm | Ab | Ddim G7 | Cm",
                  "C4 r Eb4 r G4 F#4 G4:2 | Eb4 r C4 r G3:3 r | F4 r Ab4 r C5 B4 C5:2 | B4:2 G4:2 F4:2 D4:2 |"
                  "C4 r Eb4 r G4 F#4 G4:2 | Ab4:3 C5 Eb5:2 C5:2 | Ab4:2 F4:2 D4:2 B3:2 | C4:4 r:4")
    threat = Theme("Ab | Fm | Db | G | Ab | Fm | Gsus | G7",
                   "Eb5:6 C5:2 | F5:4 Ab4:4 | Db5:3 F5 Ab5:4 | G5:6 r:2 | C5:3 Eb5 Ab5:4 | Ab5:2 G5:2 F5:4 |"
                   "D5:4 C5:4 | B4:6 r:2")
    tiptoe = figure(BASS, "1...v...", "A1"), figure(PIZZICATO, "..C...C.", "G3")
    clock = drum(TRINKETS, LOW_BLOCK, "o...o..."), drum(TRINKETS, HIGH_BLOCK, "..o...o.")
    dread = figure(TREMOLO, "C-------", "G3"), figure(TIMPANI, "1......1", "C2"), figure(BASS, "1-------", "E1")
    return (Score(96)
            .add(sneak, lead(BASSOON, -1), *tiptoe, *clock)
            .add(threat, lead(HORN, -1), *dread)
            .add(sneak, lead(CLARINET), lead(CELESTA, 1), *tiptoe, *clock)
            .add(threat, lead(OBOE), figure(HARP, "15898531", "C3"), *dread))


def victory():
    return written_out(138, {
        TRUMPET: "G4:.66 C5:.67 E5:.67 G5:2 E5 G5 A5:1.5 F5:.5 A5 B5 C6:6",
        SECOND_HORN: "r:2 C4+E4:4 C4+F4:2 D4+G4:2 E4+G4:6",
        BRASS: "r:2 G3+E4:2 G3+E4 G3+E4 A3+F4:2 B3+G4:2 C4+G4:6",
        TUBA: "r:2 C2:2 E2:2 F2:2 G2:2 C2:6",
        GLOCKENSPIEL: "r:10 C6:.5 E6:.5 G6:.5 C7:.5 G6:.5 C7:3",
        TIMPANI: "G2:.66 G2:.67 G2:.67 C3:6 G2:.5 G2:.5 G2:.5 G2:.5 C3:4",
        CYMBALS: "r:10 C#3:4",
    })


def defeat():
    return written_out(92, {
        HORN: "G4 Eb4 C4 Ab4:2 F4 Eb4 D4:2 C4:5",
        STRINGS: "G3+C4+Eb4:3 Ab3+C4+F4:3 G3+B3:3 G3+C4+Eb4:5",
        TUBA: "C2:3 F2:3 G2:3 C2:5",
        CELESTA: "r:9 G5 Eb5 C5:3",
        TIMPANI: "r:9 C2:4",
    })


LOOPS = {"title": title, "map": world_map, "calm": calm, "battle": battle, "cutscene": cutscene}
JINGLES = {"victory": victory, "defeat": defeat}
