"""Every sound effect: its file name, its loudness, what it is for, and its recipe.

Tuned effects keep to C major in the menus, and to F major or D minor in battle, as the music does.
"""

from typing import Callable, NamedTuple

import numpy as np

from audio import band
from audio.music import BRASS, GLOCKENSPIEL, HARP, HORN, MARIMBA, SECOND_HORN, TIMPANI, TRUMPET, TUBA
from audio.score import key_of, written_out
from audio.synth import (GLASS, RATE, arcing, blast, bubble, chime, coins, crackle, debris, decay, drive, flutter,
                         knock, looped, mix, muffle, noise, puff, ratchet, room, scatter, series, soften, sparkle,
                         strike, swell, thump, tone, voice, whoosh)

# Loudness in LUFS. The more often a thing is heard, the quieter it is.
FAINT, BUSY, PLAIN, BIG = -27, -23, -19, -16


class Effect(NamedTuple):
    name: str
    loudness: int
    use: str
    make: Callable

    @property
    def loops(self):
        return self.name.endswith("_loop")


def hertz(pitch):
    return 440 * 2 ** ((key_of(pitch) - 69) / 12)


def chimes(pitches, gap=.07, seconds=.5):
    return room(series([chime(hertz(pitch), seconds) for pitch in pitches.split()], gap))


def played(tempo, lines):
    """A few notes from the band, their ring cut short."""
    score = written_out(tempo, lines)
    sound = band.perform(score).mean(axis=1)
    end = score.seconds(score.length)
    sound *= np.interp(np.arange(len(sound)) / RATE, (end, end + .7), (1, 0))
    return sound / abs(sound).max()


def clank(pitch, seconds=.25):
    return mix(strike(pitch, seconds), .5 * puff(pitch * 3, .03), .5 * thump(140, .08))


def gunshot(pitch, seconds):
    return drive(mix(puff((pitch * 2.5, pitch, pitch * .6), seconds), .7 * thump(pitch / 6, seconds * .7)), 2)


def fizz(count, seconds, pitches=(250, 750)):
    return scatter(bubble, pitches, count, seconds)


def shatter(count, seconds):
    return scatter(lambda pitch: strike(pitch, .16, GLASS), (1600, 4000), count, seconds)


def servo(pitch, seconds):
    return swell(muffle(flutter(tone(pitch, seconds, 12), 48, .4), 2200), .3)


def ping(pitch):
    return decay(tone(pitch, .16, 2), .006, 3)


INTERFACE = [
    Effect("button", BUSY, "any button", lambda: soften(mix(knock(620), (.01, .7 * bubble(480, .06))))),
    Effect("tab", BUSY, "a tab or page", lambda: soften(mix(knock(480), (.045, .7 * knock(720))))),
    Effect("switch", BUSY, "a switch or check box", lambda: soften(mix(strike(1100, .04), (.05, knock(800, .07))))),
    Effect("window_open", BUSY, "a window comes in",
           lambda: mix(whoosh((400, 1800), .2, .7), (.15, .5 * bubble(520, .1)))),
    Effect("window_close", BUSY, "a window leaves", lambda: mix(whoosh((1600, 350), .2, .3), (.14, .3 * knock(330)))),
    Effect("denied", PLAIN, "not allowed",
           lambda: series([muffle(decay(tone(pitch, .14, 7), .008, 2), 1100) for pitch in (220, 165)], .12)),
    Effect("notice", PLAIN, "a hint or message", lambda: chimes("G5 C6", .1)),
]
REWARDS = [
    Effect("coin", BUSY, "a reward reaches the currency bar", lambda: series([chime(1976, .12), chime(2637, .35)], .06)),
    Effect("coins", PLAIN, "gold is paid out", lambda: room(coins(14, .55))),
    Effect("gears", BUSY, "gears are gained", lambda: mix(ratchet(3, .04, (1100, 1700)), (.1, .6 * chime(1568, .25)))),
    Effect("fuel", PLAIN, "fuel is filled",
           lambda: series([bubble(pitch, .11) for pitch in (200, 240, 290, 350, 430)], .09)),
    Effect("reward", PLAIN, "a reward appears", lambda: mix(chimes("C5 E5 G5 C6 E6"), (.25, .25 * sparkle(7, .5)))),
    *(Effect(f"star_{number}", PLAIN, "a star of the result",
             lambda pitches=pitches: mix(.7 * thump(120, .14), chimes(pitches, .03, .9), (.08, .2 * sparkle(5, .3))))
      for number, pitches in enumerate(("G5 C6", "C6 E6", "E6 G6 C7"), 1)),
    Effect("unlock", PLAIN, "a lock opens",
           lambda: mix(ratchet(2, .07), (.17, clank(620)), (.28, .8 * chimes("G5 D6 G6")))),
]
CARDS = [
    Effect("card_pick", BUSY, "a card is lifted", lambda: mix(whoosh((1200, 3200), .1), (.03, .25 * bubble(600)))),
    Effect("card_drop", BUSY, "a card is put down", lambda: soften(mix(puff(1500, .06), .7 * knock(290, .1)))),
    Effect("card_flip", BUSY, "a card turns over",
           lambda: mix(whoosh((900, 3000), .14, .8), (.13, .8 * puff(1900, .04)))),
    Effect("card_rare", BIG, "a rare card is shown",
           lambda: mix(played(200, {HARP: "C4:.4 E4:.4 G4:.4 B4:.4 D5:.4 G5:.4 C6+E6:4", BRASS: "r:2.4 C4+G4+E5:4"}),
                       (.35, .3 * sparkle(12, .9)))),
    Effect("pack_open", PLAIN, "a pack is torn open",
           lambda: mix(swell(flutter(noise((1400, 3600), .34), (45, 90)), .7), .5 * crackle(14, .3),
                       (.32, .6 * bubble(330, .12)), (.36, .35 * sparkle(8, .5)))),
    Effect("part_fit", PLAIN, "a part goes on the robot",
           lambda: mix(clank(380), (.14, .6 * ratchet(5, .04)), (.36, .4 * puff(3500, .25)))),
]
BUILDING = [
    Effect("Click_2", BUSY, "a tower place is chosen", lambda: mix(knock(440, .1), (.03, .5 * strike(1320, .1)))),
    Effect("game_select_tower", PLAIN, "too few gears", lambda: series([clank(300, .12), clank(225, .2)], .11)),
    Effect("Building", PLAIN, "a tower is built",
           lambda: room(mix(.7 * clank(700, .14), (.12, .7 * clank(790, .14)), (.24, .5 * ratchet(3, .035)),
                            (.36, thump(95, .25)), (.36, .7 * clank(523, .4))))),
    Effect("tower_upgrade", PLAIN, "a tower is upgraded",
           lambda: mix(.7 * ratchet(6, .04, (700, 1600)), (.25, .6 * clank(523)), (.27, chimes("C5 G5 C6 E6", .06)))),
    Effect("tower_sell", PLAIN, "a tower is sold",
           lambda: mix(thump(110, .16), .6 * debris(5, .2, (350, 800)), (.18, .7 * coins(7, .3)))),
    Effect("rally", BUSY, "guards or a hero are sent somewhere",
           lambda: mix(knock(350), (.04, .6 * ping(784)), (.13, .6 * ping(1047)))),
]
WAVES = [
    Effect("game_start", BIG, "the battle opens",
           lambda: played(150, {HORN: "F4:.66 A4:.67 C5:.67 F5:3", TIMPANI: "C3:.66 C3:.67 C3:.67 F2:3",
                                BRASS: "r:2 F3+C4+A4:3"})),
    Effect("wave_icon", PLAIN, "a wave is called",
           lambda: mix(knock(500), .8 * strike(880, .5), (.09, .6 * strike(880, .6)))),
    Effect("wave_start", BIG, "a wave sets out",
           lambda: played(130, {HORN: "D3+D4:1.5 A3+A4:4", TIMPANI: "D2:1.5 A2:.5 A2:.5 D2:2"})),
    Effect("boss_alert", BIG, "a boss arrives",
           lambda: played(100, {HORN: "D3+A3:2 Eb3+Bb3:2 D3+A3:3", TUBA: "D2:2 Eb2:2 D2:3",
                                TIMPANI: "D2:2 Eb2:2 D2:3"})),
    Effect("life_lost", BIG, "a raider gets through",
           lambda: room(mix(thump(85, .3), .7 * strike(311, .7), (.16, .7 * strike(233, .8))))),
    Effect("game_win", BIG, "the last raider falls",
           lambda: mix(chimes("G5 C6 E6 G6", .08, .7), (.2, .3 * sparkle(8, .5)))),
    Effect("game_fail", BIG, "the gate falls",
           lambda: mix(blast(1, 55), .5 * servo((330, 200, 60), 1), (.15, .3 * debris(9, .8, (250, 800))))),
]
SHOTS = [
    Effect("shot_gun", BUSY, "a rifle or rivet gun", lambda: mix(gunshot(1100, .14), .2 * strike(1500, .07))),
    Effect("shot_sniper", PLAIN, "a long rifle",
           lambda: mix(room(gunshot(1500, .22), .7, .4), (.3, .15 * ratchet(2, .08)))),
    Effect("shot_cannon", PLAIN, "a cannon", lambda: mix(blast(.45, 85), .15 * strike(260, .3))),
    Effect("shot_mortar", BUSY, "a lobbed shell",
           lambda: mix(thump(120, .22), .7 * puff((700, 300), .2, .5), (.06, .1 * swell(tone((900, 1500), .35))))),
    Effect("shot_bolt", BUSY, "a crossbow or harpoon",
           lambda: mix(.7 * decay(tone((260, 190, 185), .17, 6)), .6 * knock(520, .04),
                       .6 * whoosh((3000, 1500), .16, .2))),
    Effect("shot_rocket", BUSY, "a rocket",
           lambda: mix(.6 * thump(120, .1), whoosh((500, 1500, 2200), .55, .15), .25 * crackle(10, .4))),
    Effect("shot_saw", BUSY, "a thrown blade",
           lambda: mix(.5 * strike(1400, .25), swell(flutter(noise((2400, 1300), .35, .4), 30), .2))),
    Effect("shot_flame", BUSY, "a gout of fire",
           lambda: mix(swell(noise((300, 800, 450), .5, 1.4), .2), .25 * crackle(9, .45))),
    Effect("shot_frost", BUSY, "a bolt of frost", lambda: mix(whoosh((4500, 2200), .28, .2), .45 * shatter(4, .16))),
    Effect("shot_tesla", BUSY, "a spark", lambda: decay(arcing(130, .3), .004, 3)),
    Effect("shot_laser", BUSY, "a ray", lambda: room(decay(tone((1900, 700, 380), .22, 3, .04, 60), .004, 3), .25)),
    Effect("shot_enemy", BUSY, "a raider's scrap gun", lambda: mix(gunshot(650, .16), .35 * debris(2, .05))),
]
HITS = [
    Effect("hit_metal", FAINT, "a shot strikes a machine", lambda: clank(820, .13)),
    Effect("hit_soft", FAINT, "a shot strikes a raider", lambda: mix(thump(150, .1), .8 * puff(800, .06))),
    Effect("hit_blade", BUSY, "blades meet",
           lambda: mix(strike(1450, .28), .7 * puff(3000, .05), .4 * thump(160, .06))),
    Effect("hit_heavy", PLAIN, "a hammer or a critical hit",
           lambda: mix(thump(85, .28), .7 * clank(300, .3), .7 * puff(900, .14))),
    Effect("ricochet", FAINT, "a shot bounces or is reflected",
           lambda: mix(strike(1900, .06), .6 * decay(tone((2700, 1500, 1200), .25, 1, .02, 45), .01, 3))),
    Effect("dodge", FAINT, "a miss", lambda: whoosh((2600, 900), .14, .3)),
    Effect("explosion_small", BUSY, "a shell bursts", lambda: mix(blast(.45, 95), (.05, .2 * crackle(6, .25)))),
    Effect("explosion_big", BIG, "a bomb", lambda: room(mix(blast(1.2, 58), (.15, .16 * debris(9, .8))), .9)),
    Effect("acid", BUSY, "poison or tar splashes",
           lambda: mix(puff((1500, 500), .15), .6 * fizz(8, .35), .2 * puff(4500, .5))),
    Effect("stun", BUSY, "something is stunned",
           lambda: mix(knock(330), .5 * decay(tone((700, 950), .55, 2, .13, 10), .02, 2.5))),
    Effect("splash", BUSY, "something falls in water",
           lambda: mix(puff((900, 2600), .4), .7 * bubble(170, .13), (.1, .35 * fizz(7, .35, (450, 1100))))),
]
UNITS = [
    Effect("death_raider", BUSY, "a raider falls",
           lambda: mix(voice((270, 300, 150), .26), (.2, .7 * thump(120, .13)), (.22, .25 * debris(2, .1)))),
    Effect("death_brute", BUSY, "a big raider falls",
           lambda: mix(voice((140, 150, 75), .45, (480, 850), .5), (.36, thump(80, .25)),
                       (.38, .3 * debris(3, .15, (300, 700))))),
    Effect("death_critter", BUSY, "a small thing pops",
           lambda: mix(decay(tone((900, 1400, 400), .16, 3), .005, 2), .6 * puff(1500, .06),
                       (.08, .4 * debris(3, .12, (1200, 2200))))),
    Effect("death_machine", BUSY, "a machine breaks up",
           lambda: mix(.8 * blast(.25, 110), (.04, .7 * debris(8, .42)),
                       (.1, .25 * decay(tone((280, 420), .35, 3, .12, 19))))),
    Effect("death_heavy", PLAIN, "a big machine breaks up",
           lambda: mix(blast(.7, 70), (.08, .5 * debris(12, .7, (240, 1100))))),
    Effect("death_flyer", BUSY, "a flyer comes down",
           lambda: mix(.6 * flutter(servo((520, 170), .45), (28, 12)), (.38, blast(.3, 110)),
                       (.42, .4 * debris(4, .2)))),
    Effect("death_boss", BIG, "a boss breaks up",
           lambda: room(mix(.6 * blast(.4, 100), (.25, .7 * blast(.4, 85)), (.45, .6 * blast(.4, 115)),
                            .3 * servo((300, 50), 1.2),
                            (.8, blast(1.6, 50)), (.9, .3 * debris(18, 1.3, (220, 1300)))), 1)),
    Effect("boss_roar", BIG, "a boss rages",
           lambda: room(drive(mix(voice((70, 115, 100, 60), 1.2, (420, 900), .8),
                                  .5 * swell(noise(600, 1.2), .25)), 2), .8)),
    Effect("boss_stomp", PLAIN, "a boss steps or lands",
           lambda: mix(thump(58, .5), .8 * puff(220, .4), .25 * strike(170, .45))),
    Effect("spawn", BUSY, "creeps split, hatch or drop",
           lambda: mix(clank(340, .12), (.05, series([bubble(p, .09) for p in (300, 380, 470)], .07)))),
    Effect("burrow", BUSY, "digging",
           lambda: mix(swell(flutter(noise(260, .6), 19)), .4 * crackle(14, .5, (500, 1400)))),
    Effect("guard_ready", BUSY, "a guard comes out", lambda: mix(.6 * ratchet(3, .06), (.18, voice((190, 270), .14)))),
    Effect("hero_arrive", PLAIN, "a hero enters",
           lambda: mix(.7 * thump(90, .2), played(190, {TRUMPET: "A4:.7 D5:2.5", SECOND_HORN: "D4:.7 A4:2.5"}))),
    # Servos lift it, its feet come down on the road, and its plates lock with a bright ring: a machine, where a hero
    # is heralded by horns.
    Effect("robot_arrive", PLAIN, "the robot enters",
           lambda: mix(.6 * servo((190, 380, 520), .45), (.36, .8 * clank(300, .22)), (.4, thump(75, .3)),
                       (.52, .5 * ratchet(3, .045, (900, 1500))), (.66, .7 * chimes("D5 A5", .06, .6)))),
    Effect("hero_death", PLAIN, "a hero falls", lambda: mix(.6 * clank(330), (.08, played(150, {HORN: "A4 F4 D4:3"})))),
    Effect("hero_revive", PLAIN, "a hero returns",
           lambda: mix(.5 * whoosh((400, 3500), .6, .8), (.15, chimes("D5 A5 D6 A6", .11, .8)))),
    Effect("engine_loop", FAINT, "a vehicle",
           lambda: looped(mix(flutter(muffle(tone(64, 1.25, 16), 700), 16), .4 * flutter(noise(420, 1.25), 16)))),
    Effect("rotor_loop", FAINT, "a flyer",
           lambda: looped(mix(flutter(noise(650, 1.25), 24, .95), .25 * tone(144, 1.25, 6)))),
]
ABILITIES = [
    Effect("ability_cast", PLAIN, "any ability",
           lambda: mix(whoosh((400, 2800), .35, .7), (.22, .5 * chimes("D5 A5 D6", .03)))),
    Effect("bomb_fall", BUSY, "something whistles down",
           lambda: mix(swell(tone((1900, 1400, 650), .8), .6), .4 * whoosh((2000, 700), .8, .8))),
    Effect("trap_set", BUSY, "a mine or barricade is laid",
           lambda: mix(thump(120, .12), (.06, .7 * ratchet(3, .05)), (.26, .3 * ping(1319)))),
    Effect("thunder", BIG, "lightning strikes",
           lambda: room(mix(.8 * decay(arcing(90, .3)), puff(2500, .15), (.05, flutter(blast(1.3, 55), (17, 6), .4))),
                        .9)),
    Effect("blizzard", PLAIN, "a freezing wind",
           lambda: mix(swell(noise((500, 1400, 900, 1700, 700), 1.4, .35), .3), (.2, .2 * shatter(12, 1)))),
    Effect("gas", BUSY, "a poison cloud", lambda: mix(swell(noise((3000, 1300), .9), .15), .45 * fizz(12, .8))),
    Effect("shockwave", PLAIN, "a pulse or quake",
           lambda: room(mix(thump(65, .6), .6 * decay(flutter(noise((1500, 200), .7), (30, 9)), .01, 3)))),
    Effect("heal", BUSY, "healing or repair", lambda: room(series([swell(tone(hertz(p), .35, 2, .006), .2)
                                                                   for p in ("F5", "A5", "C6", "F6")], .08))),
    Effect("shield", BUSY, "a shield goes up",
           lambda: room(mix(swell(flutter(tone((150, 294, 294), .6, 5), 22, .4), .3),
                            (.15, .5 * strike(1175, .6, GLASS))))),
    Effect("buff", PLAIN, "rage, haste or a boost",
           lambda: mix(servo((110, 220, 587), .5), .4 * whoosh((500, 3000), .5, .7), (.38, .5 * chimes("D6 A6", .04)))),
    Effect("teleport", PLAIN, "a jump through space",
           lambda: room(mix(swell(tone((250, 700, 2400), .35, 2, .12, 32), .7), (.3, .5 * sparkle(5, .2))))),
    Effect("jet", PLAIN, "a take-off",
           lambda: mix(swell(noise((250, 900, 2000), 1, 1.2), .35), .15 * swell(tone((400, 1600), 1, 2), .5))),
]

FAMILIES = {"Interface": INTERFACE, "Rewards": REWARDS, "Cards": CARDS, "Building": BUILDING, "Waves": WAVES,
            "Shots": SHOTS, "Hits": HITS, "Units": UNITS, "Abilities": ABILITIES}
