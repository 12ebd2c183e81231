#pragma once

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// What becomes of a text that is too tall for its box: it sticks out, or is set smaller until it fits.
enum class TextOverflow { None, Shrink };

// How a text is set. Lengths are in points.
struct TextFormat {
    float fontSize = 20;
    float width = 0;        // of the box; lines wrap at it. 0: as wide as the text.
    float height = 0;       // of the box. 0: as tall as the text.
    float maxLineWidth = 0; // where lines wrap when the box has no width. 0: nowhere.
    float lineSpacing = 0;  // added between lines
    TextHAlignment horizontal = TextHAlignment::Left;
    TextVAlignment vertical = TextVAlignment::Top;
    TextOverflow overflow = TextOverflow::None;

    bool operator==(const TextFormat&) const = default;
};

} // namespace engine
