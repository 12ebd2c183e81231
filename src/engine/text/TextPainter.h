#pragma once

#include "engine/base/Affine.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

struct GlyphStyle;

// Draws one label's text, and keeps its quads from frame to frame.
//
// A text at rest is rasterised at exactly its size on the screen and set on whole pixels. One that moves is left
// between pixels, so that it glides; one that is being scaled makes do with the glyphs it has for as long as they
// look good, so that an animation does not rasterise the alphabet in every frame.
class TextPainter final {
public:
    struct Ink {
        Color4B letters;
        Color4B effectTint;
        ShaderProgram* shader = nullptr;
    };

    // For when the layout or the font has changed.
    void invalidate() { _stale = true; }

    void paint(Renderer& renderer, Affine toWorld, const TextLayout& layout, const OutlineFont& font,
               const TextEffects& effects, const Ink& ink);
    static void paint(Renderer& renderer, const Affine& toWorld, const TextLayout& layout, const BitmapFont& font,
                      Vec2 sourceOffset, const TextEffects& effects, const Ink& ink);

private:
    enum Coat { kShadow, kGlow, kOutline, kLetters, kCoatCount };
    struct Piece {
        IntrusivePtr<Texture> page;
        Rect box;
        Rect texCoords;
    };

    float chooseDensity(float onScreen, bool isBeingScaled) const;
    void build(const TextLayout& layout, const OutlineFont& font);
    void buildCoat(Coat coat, const TextLayout& layout, const OutlineFont& font, GlyphStyle style, Vec2 offset);

    std::array<std::vector<Piece>, kCoatCount> _coats;
    // What the coats were built for. Density is in pixels of a glyph to a point of the label.
    float _density = 0;
    TextEffects _effects;
    unsigned _atlasGeneration = 0;
    bool _stale = true;

    Affine _lastToWorld;
    std::optional<std::uint64_t> _lastFrame;
};

} // namespace engine
