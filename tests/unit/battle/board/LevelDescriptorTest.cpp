/*
 * Checks how a level's position and mode turn into text and back, how levels are ordered, and
 * which names of unit types and layers can be read but not written. These are plain value tests
 * that need no board.
 */
#include "battle/board/LevelDescriptor.h"

#include <gmock/gmock.h>

namespace {

using Level = LevelDescriptor;

TEST(LevelDescriptor, TextFormsGoBothWays) {
    // Each case is written and then read back with the same flags and separator. OneBased adds one
    // to each number, so {2, 1} becomes "3.2", and the tournament's text carries no number at all.
    const struct {
        Level level;
        Level::StringType flags;
        char separator;
        const char* text;
    } cases[] = {
        {{2, 1, GameMode::Normal}, Level::ZeroBased, '_', "2_1"},
        {{2, 1, GameMode::Normal}, Level::OneBased, '.', "3.2"},
        {{4, GameMode::Hard}, Level::ZeroBased | Level::ModeLast, '_', "4_hard"},
        {{0, GameMode::Survival}, Level::ZeroBased | Level::ModeFirst, '_', "survival_0"},
        {{0, GameMode::Tournament}, Level::ModeFirst, '_', "tournament"},
    };
    for (const auto& [level, flags, separator, text] : cases) {
        EXPECT_EQ(level.toString(flags, separator), text);
        EXPECT_EQ(Level(text, flags, separator), level) << text;
    }
    // Without a mode flag the word is not taken for a mode, and the result is a default level.
    EXPECT_EQ(Level("hard", Level::OneBased, '_'), Level());
}

TEST(LevelDescriptor, StepsBackInTheOrderItSortsIn) {
    // Listed in ascending order: a level with one number comes before those that add a second to
    // it. The first has nothing before it and returns itself.
    const Level levels[] = {{0, GameMode::Hard}, {1, GameMode::Hard}, {1, 0, GameMode::Hard}, {1, 1, GameMode::Hard}};
    for (std::size_t index = 1; index < std::size(levels); ++index) {
        EXPECT_LT(levels[index - 1], levels[index]);
        EXPECT_EQ(levels[index].getPreviousLevel(), levels[index - 1]);
    }
    EXPECT_EQ(levels[0].getPreviousLevel(), levels[0]);
    // The mode weighs more than the number: 9 in Normal sorts below 0 in Hard.
    EXPECT_LT(Level(9, GameMode::Normal), levels[0]);

    EXPECT_TRUE(levels[0].isBefore(levels[3]));
    // isBefore is stricter than the sort order: level 1 sorts below {1, 1} yet does not count as
    // before it.
    EXPECT_FALSE(levels[1].isBefore(levels[3]));
    EXPECT_FALSE(levels[2].isBefore({2, GameMode::Hard}));
}

// Immortal is written as an empty text, and an empty text is read as Earth, so this layer does not
// survive being saved and read again.
TEST(BattleEnums, SomeTextsAreOnlyRead) {
    EXPECT_EQ(strToUnitType("airbomb"), UnitType::AirBomb);
    EXPECT_EQ(unitTypeToStr(UnitType::AirBomb), "");
    EXPECT_EQ(unitTypeToStr(strToUnitType("nonsense")), "other");
    EXPECT_EQ(strToUnitLayer("immortal"), UnitLayer::Immortal);
    EXPECT_EQ(unitLayerToStr(UnitLayer::Immortal), "");
    EXPECT_EQ(strToUnitLayer(""), UnitLayer::Earth);
}

} // namespace
