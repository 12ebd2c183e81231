/*
 * Runs heroes on a board and checks how they heal, die, come back, walk on orders, take critical
 * strikes from a card and teleport. Each test builds its heroes from an XML unit through addHero,
 * pushes them by setting health, giving orders or placing enemies, and lets battle time pass where
 * the outcome needs it. The result is then read from the hero, the units around it or the field's
 * log. The board and the log outlive one pass of a loop, so the looping tests take a hero that is
 * still there off the board before the next pass.
 */
#include "battle/heroes/Hero.h"
#include "battle/heroes/HeroIncognito.h"
#include "battle/heroes/HeroValkiriya.h"
#include "engine/base/Random.h"
#include "unit/battle/units/UnitTest.h"

#include <fmt/core.h>

using engine::Vec2;

namespace {

class Heroes : public UnitTest {
protected:
    // T picks both the class and the type written in the XML. The attributes are pasted as they
    // stand into the unit's opening tag, and deathDuration is how many seconds the death state
    // lasts.
    template <class T = Hero>
    IntrusivePtr<T> addHero(const std::string& attributes, float deathDuration = 2, Vec2 position = {300, 200}) {
        const std::string type = std::is_same_v<T, HeroIncognito>   ? "heroincognito"
                                 : std::is_same_v<T, HeroValkiriya> ? "hero_valkiriya"
                                                                    : "hero";
        // Full health is 100, so health points in these tests read as percentages too. A move
        // order can break off both standing and readying a shot, while death leads nowhere but to
        // stop.
        return add<T>(fmt::format(R"(<unit type="{}" unittype="hero" name="dud" health="100" radius="60"
            velocity="100" {}><machine_unit start_state="stop">
            <params><state_readyfire delay="0.5" charge_volume="1000"/><state_death duration="{}"/></params>
            <transitions>
                <stop seetarget="readyfire"/> <stop move="move"/> <move stop="stop"/> <readyfire notarget="stop"/>
                <readyfire move="move"/> <stop die="death"/> <move die="death"/> <readyfire die="death"/>
                <death stop="stop"/>
            </transitions></machine_unit></unit>)",
                                  type, attributes, deathDuration),
                      position);
    }
};

TEST_F(Heroes, HealWhileStandingAndByExtraRegenerationButNeverPastFull) {
    // Three health a second brings 50 to 53 after one second, give or take a time step. The 20
    // seconds after that would add 60 more, so it is the cap that holds the hero at 100.
    const auto hero = addHero(R"(regeneration="3")");
    hero->setCurrentHealth(50);
    run(1);
    EXPECT_NEAR(hero->getCurrentHealth(), 53, 0.2);
    run(20);
    EXPECT_FLOAT_EQ(hero->getCurrentHealth(), 100);

    // With no regeneration attribute, this hero heals by the extra alone. The second property adds
    // to the first, 4 + 6 = 10 a second, and 2.5 seconds of that bring 20 to 45. Running for 4
    // seconds shows that the extra ends and its value drops back to 0.
    const auto other = addHero("");
    other->setCurrentHealth(20);
    other->setProperty("extraRegenerationValue", "4");
    other->setProperty("addextraRegenerationValue", "6");
    other->setProperty("extraRegenerationTime", "2.5");
    run(4);
    EXPECT_NEAR(other->getCurrentHealth(), 45, 0.4);
    EXPECT_EQ(other->getExtraRegenerationValue(), 0);
}

// Dead, a hero's observers see the revival come on from nothing to full over the death. Paid for, it stands up at
// full health; otherwise it leaves and its card comes back. A death that takes no time shows as done at once.
TEST_F(Heroes, AFallenHeroIsRevivedIfPaidForElseItsCardComesBack) {
    const struct {
        float deathDuration;
        bool isRevived;
    } cases[] = {{2, true}, {2, false}, {0, false}};
    for (const auto& [duration, isRevived] : cases) {
        // Each pass names its hero "dud", so a line left from the pass before could satisfy the
        // search below: the second and third cases both look for "card dud".
        _field->log.clear();
        const auto hero = addHero("", duration);
        float seen = 0;
        hero->healthObserver.add(1, [&](float current, float) { seen = std::max(seen, current); });
        hero->resurrect(); // forgotten by the death that follows
        hero->setCurrentHealth(0);
        run(duration / 2);
        EXPECT_FALSE(hero->isAlive());
        if (duration > 0) {
            EXPECT_NEAR(seen, 50, 2) << "the revival half way";
        }
        if (isRevived) {
            hero->resurrect();
        }
        // Paid for half way, the revival does not wait for the rest of the death, so 0.2 seconds
        // are enough. An unpaid death of 2 seconds has its other second to run first.
        run(isRevived ? 0.2f : duration / 2 + 0.2f);
        const std::string expected = isRevived ? "revived dud" : "card dud";
        EXPECT_NE(std::ranges::find(_field->log, expected), _field->log.end()) << duration;
        EXPECT_EQ(hero->isAlive(), isRevived);
        EXPECT_EQ(hero->hasLeftBoard(), !isRevived);
        EXPECT_FALSE(hero->healthObserver.isMuted());
        if (isRevived) {
            EXPECT_FLOAT_EQ(hero->getCurrentHealth(), 100);
            // A hero that was not revived has left the board by itself, so this one alone is
            // removed by hand.
            _board->remove(hero);
        }
    }
}

TEST_F(Heroes, WalkWhereTheyAreSentPastEnemies) {
    const auto hero = addHero("");
    // The creep stands on the straight line from 300 to 700, so the walk has to lead past it.
    const auto creep = putCreep({400, 200}, R"(health="1000")");
    run(0.1f);
    ASSERT_TRUE(hero->moveTo({700, 200}));
    EXPECT_TRUE(hero->isMovingByOrder());
    runUntil([&] { return hero->isInState(UnitState::Stop); });
    EXPECT_NEAR(hero->getPosition().x, 700, 40);
    EXPECT_FALSE(hero->isMovingByOrder());
}

// A skill that roots the hero ends the walk he was sent on, and is no order of its own: he stays where it stopped
// him, free to fight, rather than walking on where the order had sent him.
TEST_F(Heroes, ASkillThatRootsAHeroIsNoOrder) {
    const auto hero = addHero("");
    ASSERT_TRUE(hero->moveTo({700, 200}));
    run(0.5f);
    pugi::xml_document xml;
    xml.load_string(R"(<createunits skillname="mine" name="mine" stopduration="0.5"/>)");
    const auto skill = UnitActiveSkill::create(xml.document_element(), hero.get());
    ASSERT_TRUE(skill->startExecution({300, 20}));
    skill->update(0.1f, hero.get());
    const float rootedAt = hero->getPosition().x;
    EXPECT_LT(rootedAt, 600);
    EXPECT_FALSE(hero->isMovingByOrder());
    // At a velocity of 100 these 2 seconds would carry him some 200 further if the order still
    // held, and the root of 0.5 seconds is long over by then.
    run(2);
    EXPECT_NEAR(hero->getPosition().x, rootedAt, 10);
    EXPECT_FALSE(hero->isMovingByOrder());
}

TEST_F(Heroes, TakeTheirCriticalStrikesFromTheirCardUpToTheFirstGap) {
    const auto hero = addHero(R"(cardname="striker")");
    ASSERT_EQ(hero->getCritParams().size(), 1u);
    const Hero::CritParams& entry = hero->getCritParams().front();
    EXPECT_EQ(entry.event, "slash");
    EXPECT_FLOAT_EQ(entry.predelay, 0.5f);
    EXPECT_FLOAT_EQ(entry.longRangeRadius, 300);
    EXPECT_TRUE(entry.bullet.empty());
    EXPECT_TRUE(addHero("")->getCritParams().empty());
}

TEST_F(Heroes, AnIncognitoEscapesToARoadWhenHurtButOnlySoOften) {
    // The hit is taken from 40 health: 15 leaves 25 and sets off the escape, unless no teleports
    // are allowed, and 40 leaves 0, a death that is not escaped. He starts at y 300, so y 0 tells
    // that he jumped.
    const struct {
        const char* attributes;
        float hit;
        bool escapes;
    } cases[] = {{R"(teleports="2")", 15, true}, {R"(teleports="0")", 15, false}, {R"(teleports="2")", 40, false}};
    for (const auto& [attributes, hit, escapes] : cases) {
        const auto hero = addHero<HeroIncognito>(attributes, 2, {300, 300});
        hero->setCurrentHealth(40);
        hero->setCurrentHealth(40 - hit);
        EXPECT_EQ(hero->getPosition().y == 0, escapes) << attributes << " " << hit;
        if (escapes) {
            // The escape heals 10 on top of the 25 left. It also shows that the second drop set it
            // off, not the first one to 40.
            EXPECT_FLOAT_EQ(hero->getCurrentHealth(), 35);
            // One of the two teleports is still unused and 20 is lower than the health that set
            // off the first, so the time since that escape, here none, is what holds him back.
            hero->setCurrentHealth(80);
            hero->setCurrentHealth(20);
            EXPECT_FLOAT_EQ(hero->getCurrentHealth(), 20) << "not twice within the frequence";
        }
        _board->remove(hero);
    }
}

// The landing point comes from the battle's own dice, so a pinned seed replays the same escape.
TEST_F(Heroes, AnIncognitoEscapesToTheSamePointUnderTheSameSeed) {
    std::vector<float> landings;
    for (int run = 0; run < 2; ++run) {
        // Pinned again in each pass, before the hero is built, so that both passes draw the same
        // numbers from the start.
        engine::pinRandomSeed(11);
        const auto hero = addHero<HeroIncognito>(R"(teleports="1")", 2, {300, 300});
        hero->setCurrentHealth(40);
        hero->setCurrentHealth(25);
        ASSERT_EQ(hero->getPosition().y, 0);
        landings.push_back(hero->getPosition().x);
        _board->remove(hero);
    }
    EXPECT_EQ(landings[0], landings[1]);
}

// A guard that has the hero as its forced target lets it go when the hero jumps back.
TEST_F(Heroes, AnIncognitoStabsAnEnemyAndJumpsBackFreeOfItsAttackers) {
    const auto hero = addHero<HeroIncognito>(R"(kill_teleport_frequence="0.5" damage="5")");
    const auto creep = putCreep({500, 200}, R"(health="1000")");
    const auto guard =
        add<UnitDesant>(R"(<unit type="desant" unittype="creep" health="1000">)" + kGuard + "</unit>", {520, 260});
    guard->setTargetForce(hero.get());
    runUntil([&] { return hero->isKillTeleportRunning(); });
    // The victim is drawn at random from both.
    EXPECT_LT(std::min(creep->getCurrentHealth(), guard->getCurrentHealth()), 1000);
    runUntil([&] { return !hero->isKillTeleportRunning(); });
    // The return is to the exact point he left, the default position of addHero.
    EXPECT_EQ(hero->getPosition(), Vec2(300, 200));
    EXPECT_EQ(guard->getTargetForce(), nullptr);
}

TEST_F(Heroes, AValkiriyaLeapsOntoTheNearestEnemyAndStrikesAllRound) {
    const auto hero = addHero<HeroValkiriya>(R"(frequence="1" damage="10" critical_multiplier="1")");
    // From (300, 200) this creep is about 224 away and the other about 261, so the leap must end
    // exactly on this one. The other stands 40 beside it and is hurt by the same landing.
    const auto near = putCreep({500, 300}, R"(health="1000")");
    const auto beside = putCreep({540, 300}, R"(health="1000")");
    runUntil([&] { return hero->isTeleporting(); });
    run(1);
    EXPECT_EQ(hero->getPosition(), Vec2(500, 300));
    run(0.6f);
    EXPECT_LT(near->getCurrentHealth(), 1000);
    EXPECT_LT(beside->getCurrentHealth(), 1000);
}

} // namespace
