/*
 * Pins down how the text values used in data files are read and written: scalars, ranges, points,
 * colours, stretch rules, key names, parameter lists and format strings. Most tests walk a table
 * of inputs and expected results, with malformed input beside the valid, because these functions
 * answer bad text with a default instead of an error. Positions relative to the screen depend on
 * the director's design size, which has to be set before they are read.
 */
#include "zb/text/Conversions.h"

#include "engine/scene/Director.h"
#include "zb/ParamCollection.h"
#include "zb/text/Strings.h"

#include <gmock/gmock.h>

#include <set>

using namespace engine;
using testing::ElementsAre;

TEST(Conversions, ReadAndWriteScalars) {
    for (const char* text : {"yes", "Yes", "true", "True", "1"}) {
        EXPECT_TRUE(strToBool(text)) << text;
    }
    // Spelling and case must match exactly, and a leading blank is not skipped, although the
    // number in the check below may have one.
    for (const char* text : {"", "TRUE", "on", " yes", "0"}) {
        EXPECT_FALSE(strToBool(text)) << text;
    }
    EXPECT_EQ(strTo<int>(" -12abc"), -12);
    EXPECT_EQ(strTo<float>("abc"), 0);
    EXPECT_EQ(toStr(0.5f), "0.50");
    EXPECT_EQ(toStr(Rect(0, -4.5f, 100, 50)), "0.00x-4.50,100.00x50.00");
    // An unsigned long is written as a signed 32-bit number, so 2^32 - 1 turns into -1. The 64-bit
    // value below is above 2^31 - 1 and must come through whole.
    EXPECT_EQ(toStr(4294967295ul), "-1");
    EXPECT_EQ(strTo<std::int64_t>(toStr(std::int64_t{4102444800})), 4102444800);
}

TEST(Conversions, RangeDrawsAnewWithinItsBounds) {
    // A single dot can also part the bounds, as "1.5.3" means 1.5 to 3, and the bounds may come in
    // falling order.
    const struct {
        const char* text;
        float lowest, highest;
    } cases[] = {{"2..5", 2, 5}, {"-1..1", -1, 1}, {"1.5.3", 1.5f, 3}, {"0.25..0.5", 0.25f, 0.5f}, {"-2..-4", -4, -2}};
    for (const auto& [text, lowest, highest] : cases) {
        std::set<float> drawn;
        for (int i = 0; i < 200; ++i) {
            drawn.insert(strToFloat(text));
        }
        // Being within one margin of a point one margin inside the range means lying in its outer
        // quarter. For "2..5" the margin is 0.375, so the smallest draw must fall in 2 to 2.75 and
        // the largest in 4.25 to 5. Even draws would miss a quarter 200 times with a chance of
        // about 1 in 10^25.
        const float margin = (highest - lowest) / 8;
        EXPECT_NEAR(*drawn.begin(), lowest + margin, margin) << text;
        EXPECT_NEAR(*drawn.rbegin(), highest - margin, margin) << text;
    }
}

TEST(Conversions, PointsKnowTheScreen) {
    director().setDesignSize({1280, 720});
    // A prefix moves the origin and the numbers are then added: "right:-100x50" gives 1280 - 100 =
    // 1180. "frame" takes fractions of the screen instead, so 0.5x0.5 is 640x360, and its "add:"
    // part makes that 630x380. Without an "x" no number is read.
    const std::pair<const char*, Vec2> cases[] = {
        {"5", {0, 0}},
        {"x5", {0, 5}},
        {"0x10", {0, 10}},
        {"add:5x5", {5, 5}},
        {"frame:0.5x0.5add:-10x20", {630, 380}},
        {"right:-100x50", {1180, 50}},
        {"top:1x-1", {1, 719}},
        {"righttop:-1x-1", {1279, 719}},
        {"halfbottom:0x3", {640, 3}},
        {"halftop:0x-40", {640, 680}},
        {"lefthalf:20x0", {20, 360}},
        {"righthalf:0x0", {1280, 360}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(strToPoint(text), expected) << text;
    }
    EXPECT_EQ(strToRect("10x20"), Rect(10, 20, 0, 0));
    // The size can use the frame form too, and what follows the second part is ignored.
    EXPECT_EQ(strToRect("1x2,frame:1x1,9x9"), Rect(1, 2, 1280, 720));
}

TEST(Conversions, BadColoursAreWhite) {
    EXPECT_EQ(strToColor3B("Ff8001rest"), (Color3B{255, 128, 1}));
    EXPECT_EQ(strToColor4B("01020304"), Color4B(1, 2, 3, 4));
    // "-12345" has the right length, but a sign is not a hex digit.
    for (const char* text : {"", "123", "12345g", "#123456", "-12345"}) {
        EXPECT_EQ(strToColor3B(text), kWhite) << text;
    }
    EXPECT_EQ(strToColor4B("123456"), Color4B(255, 255, 255, 255));
}

TEST(Conversions, StretchRuleWithLimits) {
    // Limits apply in the order written: "min" sets both axes and so replaces the earlier minx of
    // 9. "maxu" ends up as the limit for y.
    const Strech rule = strToStrech("frame:1x0.5:xy[maxx:3,maxu:2,minx:9,min:0.5]");
    EXPECT_EQ(rule.mode, Strech::Mode::XY);
    EXPECT_EQ(rule.size, Size(1366, 384));
    EXPECT_THAT((std::vector{rule.maxX, rule.maxY, rule.minX, rule.minY}), ElementsAre(3, 2, 0.5f, 0.5f));
    EXPECT_EQ(strToStrech("200x100").mode, Strech::Mode::None);
}

TEST(Conversions, KeyNames) {
    // The codes are written as plain numbers, so inserting or reordering a key in the enum fails
    // here.
    const std::pair<const char*, int> cases[] = {{"ESCAPE", 6}, {"LEFT_SHIFT", 12}, {"CTRL", 14}, {"ALT", 16},
                                                 {"F12", 58},   {"9", 85},          {"Z", 149},   {"=", 89}};
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(strToKeyCode(name), KeyCode(code));
        EXPECT_EQ(keyCodeToStr(KeyCode(code)), name);
    }
    EXPECT_EQ(strToKeyCode("a"), KeyCode::None);
    EXPECT_EQ(keyCodeToStr(KeyCode(999)), "");
}

TEST(ParamCollection, TextFormRoundTrips) {
    // Empty pieces and empty names are dropped, only the first colon splits, and blanks are kept.
    // The output is sorted by bytes, which puts "B" before "a".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"a:1,,b:2,", "a:1,b:2"},
        {":x,", ""},
        {"a:b:c", "a:b:c"},
        {"a:1,a:2", "a:2"},
        {" a : 1", " a : 1"},
        {"ab,a:1,B:2", "B:2,a:1,ab"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(ParamCollection(text).string(), written);
    }
    // From pairs the first value of a repeated name stays, whereas in the text form above the last
    // one wins.
    const ParamCollection pairs{{"list", "x,y"}, {"list", "ignored"}, {"empty", ""}};
    // A comma inside a value would split it on reading, so it is written as the byte 1 and turned
    // back when parsed.
    EXPECT_EQ(pairs.string(), "empty,list:x\x01y");
    EXPECT_EQ(ParamCollection(pairs.string()), pairs);
    // A name that is present with an empty value does not take the fallback.
    EXPECT_EQ(pairs.get("empty", "7"), "");
    EXPECT_EQ(pairs.get("absent", "7"), "7");
}

TEST(Strings, SplitAndPrefix) {
    std::vector<std::string> pieces;
    split(pieces, "", ',');
    split(pieces, "a,,b,", ',');
    EXPECT_THAT(pieces, ElementsAre("a", "", "b", ""));

    std::string rest;
    EXPECT_TRUE(startsWith("shop:gold", "shop", rest));
    EXPECT_FALSE(startsWith("sho", "shop", rest));
    // The colon after the prefix was dropped as well, and the failed call left the earlier rest
    // untouched.
    EXPECT_EQ(rest, "gold");
    EXPECT_TRUE(startsWith("open:/path", "open:", rest));
    EXPECT_EQ(rest, "/path");
}

TEST(Strings, FormatSurvivesAnyFormat) {
    // The arguments are taken in order whatever the marker's letter, so "%s" shows 7 when it comes
    // first. A marker without an argument left, of an unknown kind or with an absurd width stays
    // in the text as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"%02d:%s 100%%", "07:ab 100%"},
        {"%s %d", "7 ab"},
        {"%3d|%d|%d", "  7|ab|%d"},
        {"%n%x %.2f 5%", "%n%x %.2f 5%"},
        {"%%d %999999999d", "%d %999999999d"},
    };
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(formatText(format, 7, "ab"), expected);
    }
    // The width of 3 includes the sign.
    EXPECT_EQ(formatText("%03d", -5), "-05");
}

TEST(Strings, FormatMarkersAreWhatTheFormatterReads) {
    EXPECT_THAT(formatMarkers("%02d:%s 100%% of %3u"), ElementsAre("%02d", "%s", "%%", "%3u"));
    EXPECT_THAT(formatMarkers("Dodge, % %x %.2f %999999999d 5%"), ElementsAre());
    // The doubled sign is consumed as one marker, so the "d" after it is plain text.
    EXPECT_THAT(formatMarkers("%%d"), ElementsAre("%%"));
}
