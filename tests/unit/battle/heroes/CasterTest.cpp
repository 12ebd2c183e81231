/*
 * Checks the heroes' abilities in battle, from the button press through the cast to the damage
 * done, the cooldown and the hero's departure. A test places sturdy enemies near (500, 200), puts
 * one hero there, starts an ability through its button or playerWannaRun, and runs the board long
 * enough for the strikes to land. The health that the enemies lost tells what the ability did, and
 * the noted events tell which casts began. The current hero is shared state in HeroesPlayer, so it
 * has to be set before the caster is made, and each pass of a loop removes its units before the
 * next.
 */
#include "battle/heroes/ActiveAbilityLayer.h"
#include "battle/heroes/HeroCaster.h"
#include "battle/heroes/progression/HeroSerializer.h"
#include "engine/render/SpriteFrame.h"
#include "unit/battle/units/UnitTest.h"

#include <fmt/core.h>

using engine::Vec2;
using heroes::Ability;
using heroes::Person;

namespace {

// Makes any hero on a plain body with fixed health, damage and states, so that differences between
// cases come from the hero's abilities and not from his own description.
class Casters : public UnitTest {
protected:
    Casters() {
        loadSheets();
        // The pictures of the heroes' helpers, which a battle loads with its hero.
        for (const auto& [sheet, pattern, first, last] :
             std::vector<std::tuple<std::string, std::string, int, int>>{{"dust_puff", "play_{:02}", 0, 7},
                                                                         {"fire2", "fire2_{:04}", 1, 10},
                                                                         {"lighting", "lighting{:04}", 1, 6},
                                                                         {"blast_shock", "play_{:02}", 0, 9},
                                                                         {"blast_big", "play_{:02}", 0, 9},
                                                                         {"pulse_ring", "play_{:02}", 0, 9},
                                                                         {"shot_rocket", "fly_{:02}", 0, 1}}) {
            // The last index is included: fire2 gets "fire2::fire2_0001.png" up to
            // "fire2::fire2_0010.png". One square picture serves for all of them, since the tests
            // need the frames to exist and not how they look.
            for (int index = first; index <= last; ++index) {
                engine::spriteFrames().add(sheet + "::" + fmt::format(fmt::runtime(pattern), index) + ".png",
                                           engine::spriteFrames().resolve("images/square.png"));
            }
        }
    }

    IntrusivePtr<HeroCaster> addCaster(Person person) {
        // The enum value is used as the index in the list of heroes, so the two must stay in the
        // same order.
        heroes::IPersonalHeroData* hero = HeroSerializer::shared().getHeroes().at(static_cast<std::size_t>(person));
        HeroesPlayer::shared().setCurrentHero(hero);
        const std::string name = "hero_" + hero->getDescriptor()->getName();
        // The machine has a way into cast from both resting states and a way to death from each
        // state but death itself, so a hero can die in the middle of a cast. The noted events are
        // the ones that takeEvents hands back later. With a radius of 1 his ordinary fire does not
        // reach the ring, and damage there comes from abilities.
        return add<HeroCaster>(fmt::format(R"(<unit type="{0}" unittype="hero" name="{0}" health="300" damage="10"
            radius="1"><machine_unit start_state="stop">
            <params><state_readyfire delay="0.5" charge_volume="1000"/><state_death duration="3"/></params>
            <transitions>
                <stop seetarget="readyfire"/> <readyfire notarget="stop"/> <stop die="death"/>
                <readyfire die="death"/> <death stop="stop"/>
                <stop cast_begin="cast"/> <readyfire cast_begin="cast"/> <cast cast_finish="stop"/> <cast die="death"/>
            </transitions></machine_unit>{1}</unit>)",
                                           name, noting({"first_active", "second_active"})),
                               {500, 200});
    }

    // Enemies all round, so that a strike to any side finds one.
    std::vector<IntrusivePtr<Unit>> ring() {
        std::vector<IntrusivePtr<Unit>> creeps;
        for (int step = 0; step < 8; ++step) {
            // Eight steps of an eighth of a turn, at a distance of 45 from the point where
            // addCaster puts the hero.
            const float angle = static_cast<float>(step) * 3.14159f / 4;
            creeps.push_back(putCreep(Vec2(500, 200) + Vec2(std::cos(angle), std::sin(angle)) * 45,
                                      R"(health="100000" phisics_bodyradius="10")"));
        }
        return creeps;
    }

    // Holds only for creeps that start with a health of 100000, as those in these tests do. It is
    // also far more than the strikes take, so no creep dies and drops out of the sum.
    static float damageTaken(const std::vector<IntrusivePtr<Unit>>& creeps) {
        float damage = 0;
        for (const auto& creep : creeps) {
            damage += 100000 - creep->getCurrentHealth();
        }
        return damage;
    }
};

// Each hero casts both its abilities from their buttons, which then wait out the cooldown. The flamer's second takes
// him with it, and after that his buttons cast nothing.
TEST_F(Casters, EachCastsBothAbilitiesFromButtonsThatCoolDown) {
    const struct {
        Person person;
        bool strikes; // its abilities hurt the enemies around
        bool diesOfIt;
    } cases[] = {
        {Person::Bear, true, false},     {Person::Roboboy, true, false}, {Person::Spacemarine, true, false},
        {Person::Jatgirl, true, false},  {Person::Flamer, true, true},   {Person::Dino, true, false},
        {Person::Bombgirl, true, false}, {Person::Sniper, false, false}, {Person::Bugay, true, false},
        {Person::Medic, true, false},
    };
    for (const auto& [person, strikes, diesOfIt] : cases) {
        SCOPED_TRACE(heroes::toName(person));
        const auto creeps = ring();
        const auto caster = addCaster(person);
        run(0.2f);
        // Drops what was noted while the hero settled, so that the later list holds the two casts
        // alone.
        takeEvents();
        const float cooldown =
            caster->getHeroData()->getAbilities()->getParam(Ability::FirstActive, heroes::AbilityParam::Cooldown);
        ASSERT_GT(cooldown, 1);

        std::vector<IntrusivePtr<ActiveAbilityLayer>> buttons;
        for (const Ability ability : {Ability::FirstActive, Ability::SecondActive}) {
            const auto button = ActiveAbilityLayer::create();
            button->setAbility(ability);
            buttons.push_back(button);
        }
        for (const auto& button : buttons) {
            // Calls what the button's menu would call when pressed; the skill's item is hidden
            // from then until the cooldown ends.
            button->get_callback_by_description("cast")(nullptr);
            EXPECT_FALSE(button->getChildByPath("menu/skill")->isVisible());
            // The board and the button keep separate time, so both are moved on by the same
            // amount. The pause also lets the first cast end before the second button is pressed.
            run(1.5f);
            button->update(1.5f);
        }
        EXPECT_EQ(takeEvents(), (std::vector<std::string>{"first_active", "second_active"}));
        // Time for strikes that go on after the cast, and for the flamer to fall.
        run(3);
        EXPECT_EQ(damageTaken(creeps) > 0, strikes);
        EXPECT_EQ(caster->isAlive(), !diesOfIt);

        // The first button has already had 1.5 seconds or more, so a whole cooldown on top must
        // finish it.
        buttons.front()->update(cooldown);
        EXPECT_TRUE(buttons.front()->getChildByPath("menu/skill")->isVisible()) << "back after its cooldown";
        if (diesOfIt) {
            // His death state lasts 3 seconds, and only after it does he leave the board.
            run(3);
            EXPECT_TRUE(caster->hasLeftBoard());
            EXPECT_EQ(HeroesPlayer::shared().getDoll(), nullptr);
            // The button is ready again at this point, so the silence that follows comes from
            // there being no hero to cast.
            buttons.front()->get_callback_by_description("cast")(nullptr);
            run(1);
            EXPECT_TRUE(takeEvents().empty());
        } else {
            _board->remove(caster);
        }
        for (const auto& creep : creeps) {
            _board->remove(creep);
        }
        // Lets the board settle without these units before the next hero arrives.
        run(0.1f);
    }
}

TEST_F(Casters, ACooldownFillsItsBarAndEndsOnTheFrameItRunsOut) {
    // With steps of 0.5, a duration of 1.2 shows 0.5 / 1.2 = 41.67 and 1 / 1.2 = 83.33 percent,
    // and the third step, at 1.5, is capped at 100. A duration of 0 still reports 100 and finishes
    // once.
    const struct {
        float duration;
        std::vector<float> expected;
    } cases[] = {{1.2f, {41.67f, 83.33f, 100}}, {0, {100}}, {0.4f, {100}}};
    for (const auto& [duration, expected] : cases) {
        std::vector<float> seen;
        int finished = 0;
        ActiveAbilityLayer::AbilityTimer timer(
            nullptr, duration, [] {}, [&] { ++finished; }, [&](float percent) { seen.push_back(percent); });
        timer.run();
        while (timer.isRunning()) {
            timer.update(0.5f);
        }
        ASSERT_EQ(seen.size(), expected.size()) << duration;
        for (std::size_t index = 0; index < seen.size(); ++index) {
            EXPECT_NEAR(seen[index], expected[index], 0.01f) << duration;
        }
        EXPECT_EQ(finished, 1);
    }
}

// The dino's fire and bite strike once every tenth of a second through their duration, and the strikes add up to
// the ability's factor of the hero's damage: no more.
TEST_F(Casters, TimedStrikesAddUpToTheirFactor) {
    const struct {
        Ability ability; // the bite needs no cast: it comes by itself
        float distance;  // the fire reaches farther than the bite
    } cases[] = {{Ability::UniquePassive, 45}, {Ability::FirstActive, 130}};
    for (const auto& [ability, distance] : cases) {
        SCOPED_TRACE(heroes::toName(ability));
        const std::vector<IntrusivePtr<Unit>> creeps{
            putCreep(Vec2(500 + distance, 200), R"(health="100000" phisics_bodyradius="10")")};
        const auto dino = addCaster(Person::Dino);
        const auto param = [&](heroes::AbilityParam which) {
            return dino->getHeroData()->getAbilities()->getParam(ability, which);
        };
        // Only the fire is asked for; with the other ability the creep's nearness is enough.
        if (ability == Ability::FirstActive) {
            dino->playerWannaRun(ability);
        }
        const float duration = param(heroes::AbilityParam::DamageDuration);
        // The small extra time lets the last strike land inside the run even if it falls on the
        // closing frame.
        run(param(heroes::AbilityParam::DamageDelay) + duration + 0.05f);
        // 10 is the damage that addCaster gives the hero. With a single creep in reach, the sum is
        // the ability's whole output.
        EXPECT_NEAR(damageTaken(creeps), 10 * param(heroes::AbilityParam::DamageMultiplier), 0.01f)
            << "over " << duration << " s";
        _board->remove(dino);
        _board->remove(creeps.front());
        run(0.1f);
    }
}

// The sniper's two shots are all in his own description's event lists, and each hurts the raiders beyond his
// rifle's everyday reach.
TEST_F(Casters, TheSnipersShippedShotsHitRaidersFarOff) {
    // The description looks its frames up under the sheet's name, so they are added with that
    // prefix before the unit is loaded.
    for (const auto& [name, frame] : engine::readSpriteSheet("images/units/hero_sniper.plist")) {
        engine::spriteFrames().add("hero_sniper::" + name, frame);
    }
    // Done by hand, because this test loads the hero's own description and does not go through
    // addCaster.
    HeroesPlayer::shared().setCurrentHero(
        HeroSerializer::shared().getHeroes().at(static_cast<std::size_t>(Person::Sniper)));
    for (const Ability ability : {Ability::FirstActive, Ability::SecondActive}) {
        SCOPED_TRACE(heroes::toName(ability));
        const auto sniper = add<HeroCaster>(R"(<unit template="ini/units/hero_sniper.xml"/>)", {500, 200});
        ASSERT_GT(sniper->getRadius(), 0);
        // 80 beyond the rifle's radius, far enough that the creep's body of 10 does not bring it
        // back into reach.
        const std::vector<IntrusivePtr<Unit>> farOff{
            putCreep(Vec2(500 + sniper->getRadius() + 80, 200), R"(health="100000" phisics_bodyradius="10")")};
        // Shows first that ordinary fire does no harm at this distance, so the damage after the
        // cast belongs to the ability.
        run(0.2f);
        EXPECT_EQ(damageTaken(farOff), 0) << "out of the everyday reach";
        sniper->playerWannaRun(ability);
        run(1.5f);
        EXPECT_GT(damageTaken(farOff), 0);
        _board->remove(sniper);
        _board->remove(farOff.front());
        run(0.1f);
    }
}

// A flamer who leaves while his smoke still slows creeps gives them their speed back, and they forget him.
TEST_F(Casters, AFlamerWhoLeavesFreesTheCreepsHeSlowed) {
    const auto creep = putCreep({520, 200}, R"(health="100000" velocity="40")");
    const auto flamer = addCaster(Person::Flamer);
    flamer->playerWannaRun(Ability::FirstActive);
    // Long enough for the smoke to take hold and short enough that it still works when he is
    // removed.
    run(1);
    EXPECT_LT(creep->getMover().getDefaultVelocity(), 40);
    _board->remove(flamer);
    run(0.1f);
    // Back to exactly the velocity that the creep was made with: the slowing is undone in full.
    EXPECT_FLOAT_EQ(creep->getMover().getDefaultVelocity(), 40);
    // Touches the creep once more after he has gone. Nothing is compared; the call only has to
    // return.
    creep->setCurrentHealth(10);
}

} // namespace
