#pragma once

#include "engine/base/Rect.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A font whose glyphs are parts of pictures, described by a ".fnt" text file of "info", "common", "page", "char" and
// "kerning" lines. A character that it lacks takes no room.
class BitmapFont final : public Font {
public:
    struct Glyph {
        IntrusivePtr<Texture> page;
        Rect source; // in the page, from its top left
        Vec2 corner; // the lower left one, in pixels from the pen, y up
        float advance = 0;
    };

    // Fonts are loaded once and live until the process ends. Null when a file is missing or malformed.
    static const BitmapFont* load(const std::string& file);

    // The size that the glyphs were made at.
    float getSize() const { return _size; }
    const Glyph* findGlyph(char32_t character) const;

    float getAdvance(char32_t character) const override;
    float getKerning(char32_t left, char32_t right) const override;
    float getLineHeight() const override { return _lineHeight / _size; }
    float getAscent() const override { return _base / _size; }

private:
    bool parse(std::string_view text, const std::string& folder);

    float _size = 0;
    float _lineHeight = 0;
    float _base = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, float> _kerning;
};

} // namespace engine
