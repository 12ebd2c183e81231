/*
 * Tests line breaking, alignment, shrinking and UTF-8 decoding without a real font or a window. A
 * made-up font with square characters lets sizes and pen positions be worked out by hand. The
 * layout tests go through tables of inputs and compare the letters, line by line, with the
 * expected size or positions.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

// At size 10, every character is a square of 10 points.
struct SquareFont final : Font {
    // Measures are for size 1 and are multiplied by the font size, so 1 here means 10 points at
    // size 10.
    float getAdvance(char32_t) const override { return 1; }
    // At size 10 this takes 5 points off, which lets "AVA" fit a limit of exactly 30 - 5 = 25.
    float getKerning(char32_t left, char32_t right) const override { return left == 'A' && right == 'V' ? -0.5f : 0; }
    float getLineHeight() const override { return 1; }
    float getAscent() const override { return 1; }
};

// The letters, with "|" between lines.
std::string linesOf(const TextLayout& layout) {
    std::string lines;
    for (std::size_t i = 0; i < layout.letters.size(); ++i) {
        // A change of pen height marks a new line. Lines without letters leave no trace here and
        // show only in the layout's height.
        if (i > 0 && layout.letters[i].pen.y != layout.letters[i - 1].pen.y) {
            lines += '|';
        }
        lines += static_cast<char>(layout.letters[i].character);
    }
    return lines;
}

} // namespace

TEST(TextLayout, BreaksLines) {
    // A limit of 0 means no limit. Spaces give no letter: they are dropped at a break but count in
    // the width otherwise, so "a " is 20 wide. For "ab cd ef gh" within 80, filling the first line
    // would leave "gh" alone, so "ef" moves down and both lines are 50 wide.
    const struct {
        std::u32string_view text;
        float limit;
        const char* lines;
        Size size;
    } cases[] = {
        {U"", 0, "", {0, 0}},
        {U"ab cd", 0, "abcd", {50, 10}},
        {U"ab cd", 50, "abcd", {50, 10}},
        {U"ab cd", 49, "ab|cd", {20, 20}},
        {U"ab    cd e", 40, "ab|cde", {40, 20}},
        {U"ab-cd", 40, "ab-|cd", {30, 20}},
        {U"ab -5", 40, "ab|-5", {20, 20}},
        {U"abcde", 20, "ab|cd|e", {20, 30}},
        {U"ab", 1, "a|b", {10, 20}},
        {U"a\r\n\nb", 0, "a|b", {10, 30}},
        {U"a ", 0, "a", {20, 10}},
        {U"AVA", 25, "AVA", {25, 10}},
        // A last word alone takes company from the line above, where the same lines allow it.
        {U"ab cd ef gh", 80, "abcd|efgh", {50, 20}},
        {U"ab cd ef gh ij", 110, "abcdef|ghij", {80, 20}},
        {U"ab cd\nef", 80, "abcd|ef", {50, 20}},
        {U"abc d", 40, "abc|d", {30, 20}},
        {U"a bcd e", 50, "a|bcde", {50, 20}}, // the word above moves down where no narrower wrap keeps two lines
        {U"abcdefghij k", 100, "abcdefghij|k", {100, 20}}, // never by cutting the word above in two
        {U"ab cd", 15, "a|b|c|d", {10, 40}}, // a letter to a line, where no narrower wrap changes anything
    };
    for (const auto& [text, limit, lines, size] : cases) {
        const TextLayout layout = layOutText(text, SquareFont(), {.fontSize = 10, .maxLineWidth = limit});
        EXPECT_EQ(linesOf(layout), lines) << "within " << limit;
        EXPECT_EQ(layout.size, size) << lines << " within " << limit;
    }
}

TEST(TextLayout, EvensALastWordAloneWithinTheSameBox) {
    const TextLayout layout =
        layOutText(U"ab cd ef gh", SquareFont(), {.fontSize = 10, .width = 80, .horizontal = TextHAlignment::Center});
    EXPECT_EQ(linesOf(layout), "abcd|efgh");
    EXPECT_EQ(layout.size, Size(80, 20)) << "the box keeps its width";
    // The wider line is 50 in a box of 80, so it starts at (80 - 50) / 2 = 15. Its baseline is one
    // ascent below the top, at 20 - 10 = 10.
    EXPECT_EQ(layout.letters.front().pen, Vec2(15, 10)) << "the lines are centred in the box, not in the narrower wrap";
}

TEST(TextLayout, AlignsEachLineInTheBox) {
    // Two lines of 10 with 4 between them are 24 high. Centred in 100 they start at (100 - 24) / 2
    // = 38, which is the last baseline, and the first is 14 higher at 52. The single "d" is
    // centred by itself, at (40 - 10) / 2 = 15.
    const struct {
        TextHAlignment horizontal;
        TextVAlignment vertical;
        Vec2 first, last;
        Rect lines;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, {0, 90}, {0, 76}, {0, 76, 30, 24}},
        {TextHAlignment::Center, TextVAlignment::Center, {5, 52}, {15, 38}, {5, 38, 30, 24}},
        {TextHAlignment::Right, TextVAlignment::Bottom, {10, 14}, {30, 0}, {10, 0, 30, 24}},
    };
    for (const auto& [horizontal, vertical, first, last, lines] : cases) {
        const TextLayout layout = layOutText(U"abc d", SquareFont(),
                                             {.fontSize = 10,
                                              .width = 40,
                                              .height = 100,
                                              .lineSpacing = 4,
                                              .horizontal = horizontal,
                                              .vertical = vertical});
        EXPECT_EQ(layout.size, Size(40, 100));
        EXPECT_EQ(layout.letters.front().pen, first);
        EXPECT_EQ(layout.letters.back().pen, last);
        EXPECT_EQ(layout.lines, lines) << "the lines lie where their letters are";
    }
}

TEST(TextLayout, ShrinksOnlyAsFarAsItMust) {
    const TextFormat format{.fontSize = 20, .width = 50, .height = 20, .overflow = TextOverflow::Shrink};
    // Two characters at 20 are 40 wide and 20 high, which fits, so the size stays.
    EXPECT_EQ(layOutText(U"ab", SquareFont(), format).fontSize, 20);

    const TextLayout layout = layOutText(U"abcde fghij", SquareFont(), format);
    EXPECT_EQ(linesOf(layout), "abcde|fghij");
    // Two lines of five characters fit the box of 50 by 20 at size 10 and no larger. The lower
    // bound leaves the search a little room but rejects shrinking too far.
    EXPECT_GT(layout.fontSize, 9.4f);
    EXPECT_LE(layout.fontSize, 10);
}

TEST(Utf8, ReplacesWhatIsMalformedAndNeverSplitsACharacter) {
    EXPECT_EQ(utf8::decode("aЖ€😀"), U"aЖ€😀");
    // These are a stray continuation byte, a sequence cut short, an overlong form, a surrogate, a
    // value beyond the Unicode range and a byte that UTF-8 does not use. Each becomes one
    // replacement character, and the "z" after it must not be swallowed.
    for (const char* bad : {"\x80", "\xD0", "\xC0\xAF", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF", "\xFF"}) {
        EXPECT_EQ(utf8::decode(std::string(bad) + "z"), U"\uFFFDz");
    }
    EXPECT_EQ(utf8::firstCharacters("Ж€a", 2), "Ж€");
    // The first character takes 2 bytes and the second 3. Together they pass the limit of 4, so
    // the second is left out whole.
    EXPECT_EQ(utf8::firstBytes("Ж€a", 4), "Ж");
    EXPECT_EQ(utf8::withoutLastCharacter("a€"), "a");
}
