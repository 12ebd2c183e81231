#pragma once

namespace engine {

enum class TextHAlignment { left, center, right };
enum class TextVAlignment { top, center, bottom };

// What becomes of a text that is too tall for its box: it sticks out, or is set smaller until it fits.
enum class TextOverflow { none, shrink };

// How a text is set. Lengths are in points.
struct TextFormat {
    float fontSize = 20;
    float width = 0;        // of the box; lines wrap at it. 0: as wide as the text.
    float height = 0;       // of the box. 0: as tall as the text.
    float maxLineWidth = 0; // where lines wrap when the box has no width. 0: nowhere.
    float lineSpacing = 0;  // added between lines
    TextHAlignment horizontal = TextHAlignment::left;
    TextVAlignment vertical = TextVAlignment::top;
    TextOverflow overflow = TextOverflow::none;

    bool operator==(const TextFormat&) const = default;
};

} // namespace engine
