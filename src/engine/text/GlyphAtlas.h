#pragma once

#include "engine/base/Rect.h"
#include "engine/render/Texture.h"
#include "engine/text/OutlineFont.h"

#include <unordered_map>
#include <vector>

namespace engine {

// The textures that hold every rasterised glyph, of all fonts, sizes and effects together, so that texts share their
// draw calls. Glyphs are white, and are tinted when they are drawn.
//
// Nothing is evicted singly. When the last page is full the atlas starts afresh with a new generation, into which
// the texts on the screen put their glyphs again as they are drawn.
class GlyphAtlas final {
public:
    struct Entry {
        IntrusivePtr<Texture> page; // null when there is nothing to draw
        Rect box;                   // in pixels from the pen, y up
        Rect texCoords;
    };

    static constexpr int kPageSide = 1024;
    static constexpr std::size_t kMaxPages = 8;

    // Rasterises the glyph if it is new. The reference is good until the next call.
    const Entry& get(const OutlineFont& font, char32_t character, const GlyphStyle& style);

    // Starts a new generation.
    void clear();

    unsigned getGeneration() const { return _generation; }
    std::size_t getPageCount() const { return _pages.size(); }

private:
    struct Key {
        const OutlineFont* font;
        char32_t character;
        GlyphStyle style;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // A strip of the last page, filled from the left with glyphs of about one height.
    struct Shelf {
        int top;
        int height;
        int used;
    };

    Entry add(const GlyphImage& image);
    Shelf& findShelf(int width, int height);
    void startPage();

    std::unordered_map<Key, Entry, KeyHash> _entries;
    std::vector<IntrusivePtr<Texture>> _pages;
    std::vector<Shelf> _shelves;
    unsigned _generation = 0;
};

GlyphAtlas& glyphAtlas();

} // namespace engine
