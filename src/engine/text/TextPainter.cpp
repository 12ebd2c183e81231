/*
 * Turns a laid-out text into textured quads, with the effects drawn beneath the letters. For an
 * outline font, paint() chooses a density in pixels per point, has build() remake the kept quads
 * only when the density, the effects, the atlas generation or the stale flag calls for it, and
 * draws them through the current transform. The bitmap font overload keeps nothing and works its
 * quads out in each call. A changed layout or font is not noticed here, so invalidate() has to
 * come before the next paint().
 */
#include "engine/text/TextPainter.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// In pixels. Larger glyphs are magnified.
constexpr float kLargestGlyphSize = 256;
// The limit, in pixels, that build() puts on each outline width, blur and glow spread it converts.
constexpr float kLargestEffectReach = 64;
// Up to this size in pixels, a glyph is rasterised for each third of a pixel that it may stand on: even spacing
// shows in small text.
constexpr float kLargestFinelyPlacedSize = 48;
constexpr float kPlacesPerPixel = 3;
// While a text is being scaled, its glyphs may be shown at these multiples of the size they were made at.
constexpr float kLeastStretch = 0.5f;
constexpr float kMostStretch = 1.2f;
// In ems.
constexpr float kGlowSpread = 0.06f;
constexpr float kGlowBlur = 0.25f;

// Texts of nearly one size share their glyphs.
float toQuarters(float pixels) {
    // For example, 17.3 becomes 69.2, rounds to 69 and gives 17.25.
    return std::round(pixels * 4) / 4;
}

// The tolerance is relative to the first value, so a density of 0, as before the first build, is
// near no positive one.
bool isNear(float first, float second) {
    return std::abs(first - second) <= 1e-4f * std::abs(first);
}

// Takes the longer of the two transformed axes, so that an unevenly stretched text has enough
// pixels in its more magnified direction.
float scaleOf(const Affine& transform) {
    return std::max(Vec2(transform.a, transform.b).length(), Vec2(transform.c, transform.d).length());
}

Color4B tinted(Color4B color, Color4B tint) {
    return {color.rgb() * tint.rgb(), modulate(color.a, tint.a)};
}

// The box that all of a text lies in, also where it overflows the label.
Rect reachOf(const TextLayout& layout, const TextEffects& effects) {
    const float margin = layout.fontSize + effects.outlineWidth + effects.shadowOffset.length() + effects.shadowBlur;
    // Relies on the letters running from the top line to the bottom one: the last gives the lowest
    // baseline, the first the highest.
    const float bottom = layout.letters.back().pen.y - margin;
    const float top = layout.letters.front().pen.y + 2 * margin;
    return {-margin, bottom, layout.size.width + 2 * margin, top - bottom};
}

// Moves only the translation. At 2 pixels a point, 10.3 becomes 20.6, rounds to 21 and gives 10.5.
void snapToPixels(Affine& toWorld, const Viewport& viewport) {
    const float across = static_cast<float>(viewport.area.width) / viewport.designSize.width;
    const float up = viewport.getPixelsPerPoint();
    toWorld.tx = std::round(toWorld.tx * across) / across;
    toWorld.ty = std::round(toWorld.ty * up) / up;
}

} // namespace

void TextPainter::paint(Renderer& renderer, Affine toWorld, const TextLayout& layout, const OutlineFont& font,
                        const TextEffects& effects, const Ink& ink) {
    const std::uint64_t frame = director().getFrameCount();
    // An empty _lastFrame equals no number, so a first paint, or one after a skipped frame, counts
    // as at rest. The history is updated before the early return below, so it stays current for a
    // text that is out of view.
    const bool isFollowing = std::exchange(_lastFrame, frame) == frame - 1;
    const Affine before = std::exchange(_lastToWorld, toWorld);
    const bool isBeingScaled = isFollowing && !isNear(scaleOf(toWorld), scaleOf(before));
    const bool isMoving = isFollowing && (toWorld.tx != before.tx || toWorld.ty != before.ty);

    const float onScreen = scaleOf(toWorld) * renderer.getPixelsPerPoint();
    // Skips text less than a pixel high. Written as a negation, the test also catches NaN, and it
    // keeps a font size of zero from reaching the division below.
    if (!(onScreen * layout.fontSize >= 1) || !renderer.isVisible(toWorld, reachOf(layout, effects))) {
        return;
    }
    // A font size of 100 points allows a density of 2.56 at most; beyond that the transform
    // enlarges the quads.
    const float density = std::min(chooseDensity(onScreen, isBeingScaled), kLargestGlyphSize / layout.fontSize);
    if (_stale || !isNear(density, _density) || effects != _effects ||
        _atlasGeneration != glyphAtlas().getGeneration()) {
        // Both must be stored before build(), which reads them from the members.
        _density = density;
        _effects = effects;
        build(layout, font);
    }
    // Only the local copy is snapped. _lastToWorld keeps the exact transform, so rounding is never
    // mistaken for movement in the next frame.
    if (!isMoving && !isBeingScaled) {
        snapToPixels(toWorld, renderer.getViewport());
    }

    // In the order of the Coat values, which is also the drawing order: the letters come last and
    // cover the rest.
    const Color4B colors[kCoatCount] = {tinted(effects.shadowColor, ink.effectTint),
                                        tinted(effects.glowColor, ink.effectTint),
                                        tinted(effects.outlineColor, ink.effectTint), ink.letters};
    for (int coat = 0; coat < kCoatCount; ++coat) {
        for (const Piece& piece : _coats[coat]) {
            renderer.drawRect({.texture = piece.page, .shader = ink.shader}, toWorld, piece.box, piece.texCoords,
                              colors[coat]);
        }
    }
}

float TextPainter::chooseDensity(float onScreen, bool isBeingScaled) const {
    if (!isBeingScaled) {
        return onScreen;
    }
    // A density of 2 serves scales from 1 to 2.4. Outside that range the result is rounded up to a
    // half power of two: for 3, the doubled logarithm 3.17 becomes 4, which gives a density of 4.
    if (onScreen >= _density * kLeastStretch && onScreen <= _density * kMostStretch) {
        return _density;
    }
    // The next rung of a ladder that all animations share.
    return std::exp2(std::ceil(2 * std::log2(onScreen)) / 2);
}

void TextPainter::build(const TextLayout& layout, const OutlineFont& font) {
    _stale = false;
    // Noted before any glyph is fetched: if fetching changes the generation, the next paint() sees
    // the difference and builds again.
    _atlasGeneration = glyphAtlas().getGeneration();
    for (auto& coat : _coats) {
        coat.clear();
    }

    const auto reach = [&](float points) {
        return std::clamp(toQuarters(points * _density), 0.f, kLargestEffectReach);
    };
    const float size = toQuarters(layout.fontSize * _density);
    // A transparent outline counts as none, so it widens neither the shadow nor the glow.
    const float outline = _effects.outlineColor.a > 0 ? reach(_effects.outlineWidth) : 0;
    if (_effects.shadowColor.a > 0) {
        buildCoat(kShadow, layout, font, {size, outline, reach(_effects.shadowBlur)}, _effects.shadowOffset);
    }
    if (_effects.glowColor.a > 0) {
        // The glow starts from the outline's edge. Without an outline, a 20 point text at density
        // 2 spreads by 2.4 pixels, rounded to 2.5, and blurs over 10.
        const float spread = outline + reach(kGlowSpread * layout.fontSize);
        buildCoat(kGlow, layout, font, {size, spread, reach(kGlowBlur * layout.fontSize)}, {});
    }
    if (outline > 0) {
        buildCoat(kOutline, layout, font, {size, outline}, {});
    }
    buildCoat(kLetters, layout, font, {size}, {});
}

void TextPainter::buildCoat(Coat coat, const TextLayout& layout, const OutlineFont& font, GlyphStyle style,
                            Vec2 offset) {
    const float places = style.size <= kLargestFinelyPlacedSize ? kPlacesPerPixel : 1;
    // Rounded to whole pixels, so a shadow needs no fractional shifts other than those of the
    // letters.
    const Vec2 pixelOffset(std::round(offset.x * _density), std::round(offset.y * _density));
    for (const auto& [character, pen] : layout.letters) {
        // With three places a pixel, a pen at 10.4 pixels goes to place 31, which is pixel 10 and
        // a shift of one third. With one place the shift is always 0.
        const float place = std::round(pen.x * _density * places);
        const Vec2 pixel(std::floor(place / places), std::round(pen.y * _density));
        style.shift = (place - pixel.x * places) / places;
        const GlyphAtlas::Entry& glyph = glyphAtlas().get(font, character, style);
        if (glyph.page) {
            // Dividing by the density turns pixels back into the label's points, so a kept piece
            // can be drawn under any later transform.
            const Rect box((pixel + pixelOffset + glyph.box.origin) / _density, glyph.box.size / _density);
            _coats[coat].push_back({glyph.page, box, glyph.texCoords});
        }
    }
}

void TextPainter::paint(Renderer& renderer, const Affine& toWorld, const TextLayout& layout, const BitmapFont& font,
                        Vec2 sourceOffset, const TextEffects& effects, const Ink& ink) {
    // A font made at 32 and laid out at 16 is drawn at half size.
    const float scale = layout.fontSize / font.getSize();
    const auto paintCoat = [&](Vec2 offset, Color4B color) {
        for (const auto& [character, pen] : layout.letters) {
            const BitmapFont::Glyph* glyph = font.findGlyph(character);
            if (!glyph) {
                continue;
            }
            const Size page = glyph->page->getSize();
            // The same offset moves every glyph's source within its page; the box on the label is
            // not affected.
            const Rect source(glyph->source.origin + sourceOffset, glyph->source.size);
            renderer.drawRect({.texture = glyph->page, .shader = ink.shader}, toWorld,
                              {pen + offset + glyph->corner * scale, source.size * scale},
                              {source.minX() / page.width, source.minY() / page.height, source.size.width / page.width,
                               source.size.height / page.height},
                              color);
        }
    };
    if (effects.shadowColor.a > 0) {
        paintCoat(effects.shadowOffset, tinted(effects.shadowColor, ink.effectTint));
    }
    paintCoat({}, ink.letters);
}

} // namespace engine
