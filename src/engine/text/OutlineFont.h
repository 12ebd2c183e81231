#pragma once

#include "engine/text/Font.h"
#include "engine/text/GlyphImage.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// How a glyph is to be rasterised. Lengths are in pixels.
struct GlyphStyle {
    float size = 0;
    float outline = 0;
    float blur = 0;
    float shift = 0; // right of the pen, less than a pixel

    bool operator==(const GlyphStyle&) const = default;
};

// A TrueType or OpenType font. Characters that it lacks are borrowed from the system font.
//
// Every outline font has the same line height, with capitals in the middle of the line, so that a caption stays
// centred on its button whichever font a layout or a language chooses.
class OutlineFont final : public Font {
public:
    static constexpr const char* kSystemFontFile = "fonts/roboto_cn.ttf";

    // Fonts are loaded once and live until the process ends. Null when the file is missing or malformed.
    static const OutlineFont* load(const std::string& file);
    // Without its file, this is a font that takes room and draws nothing.
    static const OutlineFont& getSystemFont();

    ~OutlineFont() override;

    float getAdvance(char32_t character) const override;
    float getKerning(char32_t left, char32_t right) const override;
    float getLineHeight() const override;
    float getAscent() const override;

    GlyphImage rasterise(char32_t character, const GlyphStyle& style) const;

private:
    class Face;
    struct Glyph {
        const Face* face = nullptr; // null when no font at all could be loaded
        unsigned index = 0;
        float advance = 0;
    };

    explicit OutlineFont(std::unique_ptr<Face> face);
    const Glyph& findGlyph(char32_t character) const;

    std::unique_ptr<Face> _face;
    float _capHeight;
    mutable std::unordered_map<char32_t, Glyph> _glyphs;
    mutable std::unordered_map<std::uint64_t, float> _kerning;
};

} // namespace engine
