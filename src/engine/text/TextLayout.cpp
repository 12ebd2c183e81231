#include "engine/text/TextLayout.h"

#include "engine/text/InkBox.h"

#include "engine/text/Font.h"

#include <algorithm>

namespace engine {
namespace {

// A box made from a text's own measured width must hold that text, whatever rounding did to the figure.
constexpr float kWidthTolerance = 0.01f;
constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestShrunkSize = 4;

struct Line {
    std::u32string_view text;
    float width = 0; // without the blanks at its end
};

bool isBlank(char32_t character) {
    return character <= U' ';
}

float advanceOf(const Font& font, char32_t character) {
    if (character == U'\t') {
        return 4 * font.getAdvance(U' ');
    }
    return character < U' ' ? 0 : font.getAdvance(character);
}

// Removes from a paragraph as much as fits on one line: at least one character, and any blanks that follow.
Line takeLine(std::u32string_view& paragraph, const Font& font, float fontSize, float limit) {
    Line line;
    Line upToLastBreak;
    float pen = 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const char32_t character = paragraph[i];
        const char32_t previous = i > 0 ? paragraph[i - 1] : 0;
        pen += ((previous ? font.getKerning(previous, character) : 0) + advanceOf(font, character)) * fontSize;
        if (!isBlank(character)) {
            const bool followsHyphen = previous == U'-' && i > 1 && !isBlank(paragraph[i - 2]);
            if (line.width > 0 && (isBlank(previous) || followsHyphen)) {
                upToLastBreak = line;
            }
            if (limit > 0 && pen > limit + kWidthTolerance && line.width > 0) {
                if (!upToLastBreak.text.empty()) {
                    line = upToLastBreak;
                }
                break;
            }
            line.width = pen;
        }
        line.text = paragraph.substr(0, i + 1);
    }
    paragraph.remove_prefix(line.text.size());
    // Only a wrap swallows blanks. Those that end a paragraph were put there to take room.
    if (paragraph.empty()) {
        line.width = limit > 0 ? std::max(line.width, std::min(pen, limit)) : pen;
    }
    return line;
}

std::vector<Line> breakLines(std::u32string_view text, const Font& font, float fontSize, float limit) {
    std::vector<Line> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        std::u32string_view paragraph = text.substr(start, end - start);
        do {
            lines.push_back(takeLine(paragraph, font, fontSize, limit));
        } while (!paragraph.empty());
        start = end + 1;
    }
    return lines;
}

// Whether a paragraph that wraps leaves its last word alone on its last line, as "wins." under two full lines.
bool endsOnALoneWord(const std::vector<Line>& lines) {
    if (lines.size() < 2) {
        return false;
    }
    const Line& last = lines.back();
    const Line& before = lines[lines.size() - 2];
    // A line of its own after a line break is the text's, not the wrap's.
    if (before.text.data() + before.text.size() != last.text.data()) {
        return false;
    }
    const std::size_t end = last.text.find_last_not_of(U" \t\r");
    return end != std::u32string_view::npos && std::none_of(last.text.begin(), last.text.begin() + end, isBlank);
}

// How many words a wrap cuts in two: those too long for a line of their own.
int cutWords(const std::vector<Line>& lines) {
    int cuts = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::u32string_view before = lines[i - 1].text;
        if (before.data() + before.size() == lines[i].text.data() && !isBlank(before.back()) && before.back() != U'-') {
            ++cuts;
        }
    }
    return cuts;
}

float widestOf(const std::vector<Line>& lines) {
    return std::ranges::max(lines, {}, &Line::width).width;
}

// The width of a piece of a line, without the blanks at its end.
float widthOf(std::u32string_view text, const Font& font, float fontSize) {
    text = text.substr(0, text.find_last_not_of(U" \t\r") + 1);
    return takeLine(text, font, fontSize, 0).width;
}

// Moves the last word of the line before down to the word alone, where the last line then still fits: "one two"
// over "three" becomes "one" over "two three". Narrowing cannot find this when the word above is about as wide as
// its line would be with the word alone.
void takeCompanyFromAbove(const Font& font, float fontSize, float limit, std::vector<Line>& lines) {
    Line& before = lines[lines.size() - 2];
    Line& last = lines.back();
    const std::size_t end = before.text.find_last_not_of(U" \t\r");
    if (end == std::u32string_view::npos || end + 1 == before.text.size()) {
        return; // the line above ends on a hyphen's break, not between words
    }
    const std::size_t blank = before.text.find_last_of(U" \t\r", end);
    if (blank == std::u32string_view::npos ||
        before.text.find_last_not_of(U" \t\r", blank) == std::u32string_view::npos) {
        return; // one word alone above too
    }
    const std::u32string_view joined(
        before.text.data() + blank + 1,
        static_cast<std::size_t>(last.text.data() + last.text.size() - (before.text.data() + blank + 1)));
    const float joinedWidth = widthOf(joined, font, fontSize);
    if (joinedWidth <= limit + kWidthTolerance) {
        before = {before.text.substr(0, blank + 1), widthOf(before.text.substr(0, blank + 1), font, fontSize)};
        last = {joined, joinedWidth};
    }
}

// Wraps a text that would end on a word alone a little narrower, as far as it takes for the word above to join it, at
// the same lines and font size, without cutting a word: the least change that mends it. Each try wraps just inside the
// widest line of the last, the least narrowing that changes anything. Where no narrowing does it, the word above
// moves down when the last line still fits. The box keeps its width, and a text that cannot be evened so stays as it
// was.
void evenTheLastLine(std::u32string_view text, const Font& font, float fontSize, float limit,
                     std::vector<Line>& lines) {
    constexpr float kJustInside = 0.5f;
    if (!endsOnALoneWord(lines)) {
        return;
    }
    const int cuts = cutWords(lines);
    float widest = std::min(limit, widestOf(lines));
    for (float narrower = widest - kWidthTolerance - kJustInside; narrower > limit / 2;
         narrower = widest - kWidthTolerance - kJustInside) {
        std::vector<Line> evened = breakLines(text, font, fontSize, narrower);
        if (evened.size() != lines.size() || cutWords(evened) > cuts) {
            break;
        }
        if (!endsOnALoneWord(evened)) {
            lines = std::move(evened);
            return;
        }
        // A line of one letter wider than the try takes it all the same: narrower still, nothing would change.
        if (widestOf(evened) >= widest) {
            break;
        }
        widest = widestOf(evened);
    }
    takeCompanyFromAbove(font, fontSize, limit, lines);
}

float shareBefore(TextHAlignment alignment) {
    return alignment == TextHAlignment::Left ? 0 : alignment == TextHAlignment::Center ? 0.5f : 1;
}

float shareBefore(TextVAlignment alignment) {
    return alignment == TextVAlignment::Top ? 0 : alignment == TextVAlignment::Center ? 0.5f : 1;
}

void placeLine(TextLayout& layout, const Line& line, const Font& font, Vec2 pen) {
    char32_t previous = 0;
    for (const char32_t character : line.text) {
        if (previous) {
            pen.x += font.getKerning(previous, character) * layout.fontSize;
        }
        if (!isBlank(character)) {
            layout.letters.push_back({character, pen});
        }
        pen.x += advanceOf(font, character) * layout.fontSize;
        previous = character;
    }
    layout.end = pen;
}

} // namespace

TextLayout layOutText(std::u32string_view text, const Font& font, const TextFormat& format) {
    TextLayout layout;
    layout.fontSize = format.fontSize;
    const float limit = format.width > 0 ? format.width : format.maxLineWidth;
    std::vector<Line> lines = breakLines(text, font, layout.fontSize, limit);

    const auto lineStep = [&] { return font.getLineHeight() * layout.fontSize + format.lineSpacing; };
    const auto textHeight = [&] { return static_cast<float>(lines.size()) * lineStep() - format.lineSpacing; };
    if (format.overflow == TextOverflow::Shrink && format.height > 0) {
        while (textHeight() > format.height && layout.fontSize > kSmallestShrunkSize) {
            layout.fontSize *= kShrinkStep;
            lines = breakLines(text, font, layout.fontSize, limit);
        }
    }
    if (limit > 0) {
        evenTheLastLine(text, font, layout.fontSize, limit, lines);
    }

    layout.lineCount = text.empty() ? 0 : static_cast<int>(lines.size());
    layout.size.width = format.width > 0 ? format.width : std::ranges::max(lines, {}, &Line::width).width;
    layout.size.height = format.height > 0 ? format.height : text.empty() ? 0 : textHeight();

    const float top = layout.size.height - (layout.size.height - textHeight()) * shareBefore(format.vertical);
    float baseline = top - font.getAscent() * layout.fontSize;
    layout.letters.reserve(text.size());
    float left = layout.size.width;
    float right = 0;
    for (const Line& line : lines) {
        const float start = (layout.size.width - line.width) * shareBefore(format.horizontal);
        placeLine(layout, line, font, {start, baseline});
        left = std::min(left, start);
        right = std::max(right, start + line.width);
        baseline -= lineStep();
    }
    if (layout.lineCount > 0) {
        layout.lines = Rect(left, top - textHeight(), std::max(0.f, right - left), textHeight());
    }
    return layout;
}

Rect getInkBox(const TextLayout& layout) {
    // The capitals and accents above the baseline, the descenders below it.
    constexpr float kInkAboveBaseline = 0.8f;
    constexpr float kInkBelowBaseline = 0.2f;
    if (layout.letters.empty()) {
        return {};
    }
    const float top = layout.letters.front().pen.y + kInkAboveBaseline * layout.fontSize;
    const float bottom = layout.letters.back().pen.y - kInkBelowBaseline * layout.fontSize;
    return {layout.lines.minX(), bottom, layout.lines.size.width, top - bottom};
}

} // namespace engine
