#include "zb/ui/EvenLines.h"

#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "zb/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

bool endsOnALoneWord(const engine::Label& label) {
    constexpr float kSameBaseline = 0.5f;
    const engine::TextLayout& layout = label.getLayout();
    if (layout.lineCount < 2 || layout.letters.empty()) {
        return false;
    }
    // The layout keeps every character but the blanks, in their order; those of the last line stand on the lowest
    // baseline.
    const auto isBlank = [](char32_t character) { return character <= U' '; };
    const std::u32string text = engine::utf8::decode(label.getString());
    const float baseline = layout.letters.back().pen.y;
    std::size_t letter = 0;
    for (std::size_t i = 0; i < text.size() && letter < layout.letters.size(); ++i) {
        if (isBlank(text[i])) {
            continue;
        }
        if (std::abs(layout.letters[letter].pen.y - baseline) < kSameBaseline) {
            const std::u32string_view last = std::u32string_view(text).substr(i);
            const std::size_t end = last.find_last_not_of(U" \t\r\n");
            return std::none_of(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(end + 1), isBlank);
        }
        ++letter;
    }
    return false;
}

namespace {

// How wide the last line is, as a share of the widest: 1 for a text of one line.
float getLastLineShare(const engine::Label& label) {
    constexpr float kSameBaseline = 0.5f;
    const engine::TextLayout& layout = label.getLayout();
    if (layout.lineCount < 2 || layout.letters.empty() || layout.lines.size.width <= 0) {
        return 1;
    }
    const float baseline = layout.letters.back().pen.y;
    const auto first = std::find_if(layout.letters.begin(), layout.letters.end(), [&](const auto& letter) {
        return std::abs(letter.pen.y - baseline) < kSameBaseline;
    });
    return (layout.end.x - first->pen.x) / layout.lines.size.width;
}

// The lines before the last, the shortest of them as a share of the widest line: 1 for a text of one line.
float getShortestLineShare(const engine::Label& label) {
    constexpr float kSameBaseline = 0.5f;
    struct Line {
        float baseline;
        float left;
        float right;
    };
    std::vector<Line> lines;
    for (const engine::TextLayout::Letter& letter : label.getLayout().letters) {
        if (lines.empty() || std::abs(letter.pen.y - lines.back().baseline) > kSameBaseline) {
            lines.push_back({letter.pen.y, letter.pen.x, letter.pen.x});
        }
        lines.back().left = std::min(lines.back().left, letter.pen.x);
        lines.back().right = std::max(lines.back().right, letter.pen.x);
    }
    float widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.right - line.left);
    }
    float shortest = 1;
    for (std::size_t index = 0; index + 1 < lines.size() && widest > 0; ++index) {
        shortest = std::min(shortest, (lines[index].right - lines[index].left) / widest);
    }
    return shortest;
}

} // namespace

bool breaksAShortLine(const engine::Label& label) {
    constexpr float kShortestLine = 0.75f;
    return getShortestLineShare(label) < kShortestLine;
}

bool endsOnAShortLine(const engine::Label& label) {
    // Under a third of the widest line, a last line of a few short words reads as left over, as "ihn an." does.
    constexpr float kShortestLastLine = 1.f / 3;
    return endsOnALoneWord(label) || getLastLineShare(label) < kShortestLastLine;
}

void wrapEvenly(Text& text, float width) {
    // Points by which the narrowest even wrap is looked for.
    constexpr float kWidthStep = 2;
    constexpr float kSameScale = 0.001f;
    text.setWidth(width);
    if (!endsOnAShortLine(text)) {
        return;
    }
    const int lines = text.getLayout().lineCount;
    const float scale = text.getScaleX();
    const auto keepsItsLines = [&](float narrower) {
        text.setWidth(narrower);
        return text.getLayout().lineCount == lines && std::abs(text.getScaleX() - scale) < kSameScale;
    };
    // Each line as full as the others: the least width at which the text still takes no more lines.
    float low = width / 2;
    float high = width;
    while (high - low > kWidthStep) {
        const float middle = (low + high) / 2;
        (keepsItsLines(middle) ? high : low) = middle;
    }
    text.setWidth(high);
    if (endsOnAShortLine(text)) {
        text.setWidth(width);
    }
}

void wrapBalanced(Text& text, float width) {
    constexpr float kWidthStep = 2;
    constexpr float kSameScale = 0.001f;
    constexpr float kBetterShare = 0.001f;
    wrapEvenly(text, width);
    if (!breaksAShortLine(text)) {
        return;
    }
    const int lines = text.getLayout().lineCount;
    const float scale = text.getScaleX();
    float bestWidth = text.getWidth();
    float bestShare = getShortestLineShare(text);
    // Narrower, a text only takes more lines.
    for (float trial = width; trial > width / 2; trial -= kWidthStep) {
        text.setWidth(trial);
        if (text.getLayout().lineCount != lines || std::abs(text.getScaleX() - scale) >= kSameScale) {
            break;
        }
        if (const float share = getShortestLineShare(text);
            !endsOnAShortLine(text) && share > bestShare + kBetterShare) {
            bestShare = share;
            bestWidth = trial;
        }
    }
    text.setWidth(bestWidth);
}
