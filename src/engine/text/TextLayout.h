#pragma once

#include "engine/base/Rect.h"
#include "engine/text/TextFormat.h"

#include <string_view>
#include <vector>

namespace engine {

class Font;

// Where each character of a text stands in its box. The origin is the box's lower left corner.
struct TextLayout {
    struct Letter {
        char32_t character;
        Vec2 pen; // on the baseline
    };

    std::vector<Letter> letters; // blanks are left out
    Size size;
    Rect lines; // the part of the box that the lines take: less than all of it when a wide box holds a short text
    float fontSize = 0; // smaller than was asked for when the text had to shrink
    int lineCount = 0;
    Vec2 end; // the pen after the last character
};

// Lines break at "\n", and otherwise after blanks and hyphens; a word longer than a line breaks anywhere.
TextLayout layOutText(std::u32string_view text, const Font& font, const TextFormat& format);

} // namespace engine
