/*
 * Tables of inputs fix which texts the number and colour parsers accept and what they fall back
 * to, and repeated draws check the random helpers.
 */
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace engine;

TEST(Numbers, ReadsFromTheStartOfAText) {
    const struct {
        const char* text;
        int integer;
        float real;
    } cases[] = {
        {"", 0, 0},    {"abc", 0, 0},   {" \t+12abc", 12, 12}, {"-1.5x2", -1, -1.5f},
        {"+-3", 0, 0}, {".5", 0, 0.5f}, {"1,5", 1, 1},         {"99999999999", INT_MAX, 99999999999.f},
        {"nan", 0, 0},
    };
    // A number ends at the first character that cannot continue it: "-1.5x2" reads as -1 and -1.5,
    // while "+-3" gives 0 because no digit follows the first sign. An integer too large for int
    // stops at INT_MAX.
    for (const auto& [text, integer, real] : cases) {
        EXPECT_EQ(parseInt(text), integer) << text;
        EXPECT_EQ(parseFloat(text), real) << text;
    }
}

TEST(Numbers, ReadsAHexColourOfSixOrEightDigitsOnly) {
    const struct {
        const char* text;
        std::optional<Color4B> color;
    } cases[] = {
        {"ff8000", Color4B(255, 128, 0, 255)},
        {"11223344", Color4B(0x11, 0x22, 0x33, 0x44)},
        {"", std::nullopt},
        {"fff", std::nullopt},
        {"ff80001", std::nullopt},
        {"gg8000", std::nullopt},
        {"-f8000", std::nullopt},
        {"ff 800", std::nullopt},
    };
    for (const auto& [text, color] : cases) {
        EXPECT_EQ(parseHexColor(text), color) << text;
    }
}

TEST(Random, APinnedSeedRepeatsAndRangesIncludeBothEnds) {
    pinRandomSeed(7);
    const auto first = std::pair(plainRandom(), randomUnit());
    pinRandomSeed(7);
    // Seeding from the clock must not undo a pinned seed, or the next pair would differ from the
    // first.
    seedRandomFromClock();
    EXPECT_EQ(std::pair(plainRandom(), randomUnit()), first);

    std::set<int> seen;
    // With four possible values, 200 draws leave almost no chance that one stays unseen.
    for (int i = 0; i < 200; ++i) {
        seen.insert(randomInt(-1, 2));
    }
    EXPECT_EQ(seen, (std::set{-1, 0, 1, 2}));
}
