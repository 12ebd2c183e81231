/*
 * Checks how heroes gain levels, turn tokens into ability levels and keep both in the save. The
 * heroes are the shared records of HeroSerializer: experience brings levels and tokens, the static
 * functions of HeroRoomLayer spend tokens on working levels, and those are then either confirmed
 * by saving or taken back by a reset. HeroesPlayer holds the chosen hero and UserData the saved
 * values. The expected counts rest on a hero starting at level 0 with three tokens.
 */
#include "battle/heroes/progression/HeroSerializer.h"
#include "battle/heroes/room/HeroRoomLayer.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"

using heroes::Ability;
using heroes::AbilityParam;
using heroes::IPersonalHeroData;
using heroes::Person;

namespace {

class Progression : public GameTest {
protected:
    // The person's number is the index in the serializer's list, and at() throws if the list is
    // shorter. The lookup is made on each call, so a call after resetHeroes gives the hero that is
    // in the list then.
    static IPersonalHeroData& hero(Person person) {
        return *HeroSerializer::shared().getHeroes().at(static_cast<std::size_t>(person));
    }
};

// The shipped table: 100 to reach level 1, 150 to reach level 2.
TEST_F(Progression, GainsOneLevelForEachExperienceAndStopsFullAtTheTop) {
    // Of 260, the first level takes 100 and leaves 160. That would cover the 150 of the second
    // level too, but one gain raises one level at most and the rest is kept.
    IPersonalHeroData& bear = hero(Person::Bear);
    bear.getExperience()->addExperience(260);
    EXPECT_EQ(bear.getExperience()->getCurrentLevel(), 1u);
    EXPECT_FLOAT_EQ(bear.getExperience()->getCurrentExperience(), 160);
    EXPECT_EQ(bear.getTokens()->availableTokens(), 5u) << "three to start, two for the level";

    // Nine more levels on top of the first reach the tenth, the last. Experience added there
    // changes neither the level nor the full bar.
    for (int level = 1; level < 10; ++level) {
        bear.getExperience()->addLevel();
    }
    EXPECT_TRUE(bear.getExperience()->isMaxLevel());
    bear.getExperience()->addExperience(5000);
    EXPECT_EQ(bear.getExperience()->getCurrentLevel(), 10u);
    EXPECT_FLOAT_EQ(bear.getExperience()->getPercentage(), 100);
}

// Numbers come from confirmed levels only; a level past the last is refused and its token kept.
TEST_F(Progression, SpendsTokensOnWorkingLevelsUntilTheRoomConfirmsOrTakesThemBack) {
    IPersonalHeroData& bear = hero(Person::Bear);
    // Read before any token is spent, to show below that two unconfirmed levels leave the number
    // as it was.
    const float base = bear.getAbilities()->getParam(Ability::FirstActive, AbilityParam::DamageMultiplier);
    HeroRoomLayer::increaseAbilityLevel(&bear, Ability::FirstActive);
    HeroRoomLayer::increaseAbilityLevel(&bear, Ability::FirstActive);
    EXPECT_EQ(bear.getAbilities()->getLevel(Ability::FirstActive), 2u);
    EXPECT_EQ(bear.getTokens()->availableTokens(), 1u);
    EXPECT_FLOAT_EQ(bear.getAbilities()->getParam(Ability::FirstActive, AbilityParam::DamageMultiplier), base);

    // Nothing was confirmed yet, so the level falls back to 0 and both tokens return, from 1 to 3.
    HeroRoomLayer::resetAbilitiesLevels(&bear);
    EXPECT_EQ(bear.getAbilities()->getLevel(Ability::FirstActive), 0u);
    EXPECT_EQ(bear.getTokens()->availableTokens(), 3u);

    // Ten levels at two tokens each make 23 with the three at the start.
    for (int level = 0; level < 10; ++level) {
        bear.getExperience()->addLevel();
    }
    // Eight presses meet an ability of five levels: the last three are refused and cost nothing,
    // so 5 of the 23 tokens are gone.
    for (int press = 0; press < 8; ++press) {
        HeroRoomLayer::increaseAbilityLevel(&bear, Ability::SecondBase);
    }
    EXPECT_EQ(bear.getAbilities()->getLevel(Ability::SecondBase), 5u);
    EXPECT_EQ(bear.getTokens()->availableTokens(), 23u - 5u);
    HeroRoomLayer::saveAbilitiesLevels(&bear);
    EXPECT_FLOAT_EQ(bear.getAbilities()->getParam(Ability::SecondBase, AbilityParam::Multiplier), 1.5f);
    EXPECT_FALSE(bear.getAbilities()->askLevelIncrease(Ability::SecondBase));
}

// A hero whose gift, or any ability, is the same at every level has nothing to sell there: no token goes on it.
TEST_F(Progression, SpendsNoTokenOnAnAbilityThatNoLevelChanges) {
    const struct {
        Person person;
        Ability ability;
        bool improvable;
    } cases[] = {
        {Person::Spacemarine, Ability::UniquePassive, false}, {Person::Flamer, Ability::UniquePassive, false},
        {Person::Sniper, Ability::UniquePassive, false},      {Person::Bear, Ability::UniquePassive, true},
        {Person::Sniper, Ability::FirstActive, true},         {Person::Spacemarine, Ability::SecondBase, true},
    };
    for (const auto& [person, ability, improvable] : cases) {
        SCOPED_TRACE(heroes::toName(person) + " " + heroes::toName(ability));
        IPersonalHeroData& shown = hero(person);
        EXPECT_EQ(shown.getAbilities()->canImprove(ability), improvable);
        // Read in each row because the rows share heroes: the sniper and the spacemarine both come
        // up twice.
        const unsigned tokens = shown.getTokens()->availableTokens();
        HeroRoomLayer::increaseAbilityLevel(&shown, ability);
        EXPECT_EQ(shown.getAbilities()->getLevel(ability), improvable ? 1u : 0u);
        EXPECT_EQ(shown.getTokens()->availableTokens(), improvable ? tokens - 1 : tokens);
    }
}

// What was paid for is in the save, and what was only tried is not.
TEST_F(Progression, KeepsWhatWasEarnedAndConfirmedInTheSave) {
    IPersonalHeroData& dino = hero(Person::Dino);
    // 130 gives level 1 with 30 left over, and 3 + 2 = 5 tokens.
    dino.getExperience()->addExperience(130);
    HeroRoomLayer::increaseAbilityLevel(&dino, Ability::SecondActive);
    HeroRoomLayer::saveAbilitiesLevels(&dino);
    // Pressed after the save, so this level stays a working one. The reloaded hero has 4 tokens, 5
    // less the confirmed one, as if this press had not been made.
    HeroRoomLayer::increaseAbilityLevel(&dino, Ability::FirstActive);
    HeroesPlayer::shared().setCurrentHero(&dino);

    // A separate record filled from the save alone, so that nothing held in memory by the shared
    // hero can pass for saved.
    heroes::PersonalHeroData reloaded(Person::Dino, heroes::Access::Free);
    reloaded.read(UserData::shared());
    EXPECT_EQ(reloaded.getExperience()->getCurrentLevel(), 1u);
    EXPECT_FLOAT_EQ(reloaded.getExperience()->getCurrentExperience(), 30);
    EXPECT_EQ(reloaded.getAbilities()->getLevel(Ability::SecondActive), 1u);
    EXPECT_EQ(reloaded.getAbilities()->getLevel(Ability::FirstActive), 0u);
    EXPECT_EQ(reloaded.getTokens()->availableTokens(), 4u);
    EXPECT_EQ(UserData::shared().get_string("current_hero_person"), "5");
}

TEST_F(Progression, FindsTheChosenHeroAgainAfterAResetAndTheFirstForAnUnknownOne) {
    HeroesPlayer::shared().setCurrentHero(&hero(Person::Medic));
    HeroSerializer::shared().resetHeroes();
    ASSERT_NE(HeroesPlayer::shared().getCurrentHero(), nullptr);
    // Compared by address with the list as it is after the reset, so a pointer to a hero from
    // before it would not do.
    EXPECT_EQ(HeroesPlayer::shared().getCurrentHero(), &hero(Person::Medic));

    // No hero has this number. The choice falls back to the bear once findCurrentHero looks the
    // saved number up again.
    UserData::shared().write("current_hero_person", "42");
    HeroesPlayer::shared().findCurrentHero();
    EXPECT_EQ(HeroesPlayer::shared().getCurrentHero(), &hero(Person::Bear));
}

} // namespace
