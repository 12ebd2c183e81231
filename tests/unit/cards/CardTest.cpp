/*
 * Checks how cards turn their kinds and targets into text and back, how copies of different levels
 * add up to experience, and how two levels of a card are compared for display. The last two run
 * from tables, in which each row pairs an input with the exact result.
 */
#include "cards/Card.h"

#include "cards/CardEffects.h"

#include <gmock/gmock.h>

#include <climits>

namespace {

TEST(Card, ReadsAndWritesKindsAndTargets) {
    EXPECT_EQ(strTo<Card::Type>("other"), Card::Type::Other);
    // The way back is not the same here: Other is written as "tower". Text that is not known, such
    // as "Hero" with its capital, is read as Tower, and an empty target as Road.
    EXPECT_EQ(toStr(Card::Type::Other), "tower");
    EXPECT_EQ(strTo<Card::Type>("hangar"), Card::Type::Hangar);
    EXPECT_EQ(strTo<Card::Type>("Hero"), Card::Type::Tower);
    EXPECT_EQ(strTo<Card::Target>(""), Card::Target::Road);
    EXPECT_EQ(toStr(strTo<Card::Target>("tower_place")), "tower_place");
}

TEST(Card, CountsExperienceInCopiesOfTheFirstLevel) {
    const struct {
        Card::Copies copies;
        int total, divisions, fill;
    } cases[] = {
        {{}, 0, 2, 0},
        {{{1, 3}, {2, 1}}, 5, 4, 1},
        {{{1, 0}, {2, 1}}, 2, 2, 0},
        {{{900, 1}}, INT_MAX, 1 << 30, (1 << 30) - 1},
    };
    // A copy of level n counts as 2^(n-1) of the first level, so three of level 1 and one of level
    // 2 make 3 + 2 = 5. The divisions are the largest power of two within the total, but at least
    // 2, and the fill is what lies above it: 5 gives 4 and 1. Level 900 stops at INT_MAX instead
    // of overflowing.
    for (const auto& [copies, total, divisions, fill] : cases) {
        Card card(Card::Type::Tower, "a", 0, Card::Target::No, false);
        card.getCollected() = copies;
        EXPECT_EQ(card.getCollectedCount(false), total);
        EXPECT_EQ(card.getExperianceDivisions(), divisions);
        EXPECT_EQ(card.getExperianceDivisionsFill(), fill);
        EXPECT_FALSE(Card(card).isCollected());
    }
}

TEST(CardEffects, WordsValuesAndGains) {
    const struct {
        const char *level, *next, *expected;
    } cases[] = {
        // Ends that gain apart show the range that the next card has: "+0–1" read as "plus nought, minus one".
        {"damage:10-20,range:100,fireTime:2", "damage:12-24,range:100", "damage=10-20→ 12-24 range=100 "},
        {"damage:4-7", "damage:4-8", "damage=4-7→ 4-8 "},
        {"damage:5-8", "damage:7-10", "damage=5-8+2 "},
        {"damage:5-8", "damage:4-9", "damage=5-8→ 4-9 "},
        {"addreflection:0.05-0.1", "addreflection:0.1-0.2", "reflection=5-10%→ 10-20% "},
        {"fireRate:5,fireTime:2", "fireRate:5,fireTime:3", "fireRate=10+5 "},
        {"addreflection:0.05", "addreflection:0.1", "reflection=5%+5% "},
        {"poisonResist:0.25,dexterity:0.1", "poisonResist:0.3", "dexterity=10% poisonResist=25%+5% "},
        {"a:1,b:1,c:1", "a:13.34,b:0.5,c:151", "a=1+12 b=1-0.5 c=1+150 "},
        // Figures and gains are whole from 1 up, as every screen rounds them; a gain lost to rounding is none.
        {"damage:4-6", "damage:4.5-6.7", "damage=4-6+1 "},
        {"damage:4.5-6.7", "damage:5-7.4", "damage=5-7 "},
        {"damage:5.4-8.2,slowRate:0.3", "damage:5.9-8.9,slowRate:0.32", "damage=5-8+1 slowRate=0.3+0.02 "},
        {"fireResist:0.29", "fireResist:0.32", "fireResist=29%+3% "},
        {"hidden:1,hiddenRate:2,zero:0,lost:4", "hidden:2,zero:1", "lost=4 "},
    };
    // Values are rounded before they are subtracted: 4.5-6.7 and 5-7.4 both show as 5-7, so there
    // is no gain. The fire figure is fireRate times fireTime, 5 x 2 = 10, and grows by 5 when the
    // time becomes 3. Hiding "hidden" drops hiddenRate too, zero values are left out, and a value
    // absent from the next level shows no gain.
    for (const auto& [level, next, expected] : cases) {
        std::string text;
        for (const CardEffect& effect : listCardEffects(ParamCollection(level), ParamCollection(next), {"hidden"})) {
            text += effect.name + "=" + effect.value + (effect.changes ? effect.gain : "") + " ";
        }
        EXPECT_EQ(text, expected);
    }
}

} // namespace
