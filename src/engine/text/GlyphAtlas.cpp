/*
 * Packs rasterised glyphs into shared texture pages and remembers where each one went. get()
 * answers from its map or rasterises and passes the image to add(), which takes room on a shelf
 * from findShelf() and copies the pixels there. Shelves describe the last page only, so a new page
 * drops them, and running out of pages empties everything and raises the generation.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/base/Immortal.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

constexpr int kShelfHeightStep = 8;

} // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>{}(key.font) ^ key.character;
    // Lengths are hashed in sixteenths, so 12.01 and 12.05 both count as 192; the exact comparison
    // of keys still tells them apart.
    for (const float length : {key.style.size, key.style.outline, key.style.blur, key.style.shift}) {
        hash = hash * 1000003 + static_cast<std::size_t>(length * 16);
    }
    return hash;
}

const GlyphAtlas::Entry& GlyphAtlas::get(const OutlineFont& font, char32_t character, const GlyphStyle& style) {
    const Key key{&font, character, style};
    if (const auto known = _entries.find(key); known != _entries.end()) {
        return known->second;
    }
    // Must be finished before the entry is put in the map, because add() may clear the map to make
    // room.
    Entry entry = add(font.rasterise(character, style));
    return _entries.emplace(key, std::move(entry)).first->second;
}

// Each image brings its own clear border, so neighbours cannot bleed into each other.
GlyphAtlas::Entry GlyphAtlas::add(const GlyphImage& image) {
    // A glyph with no pixels, or too large for a page, gets an entry without a page; get() stores
    // it too, so it is not rasterised again.
    if (image.coverage.empty() || image.width > kPageSide || image.height > kPageSide) {
        return {};
    }
    // Has to come before _pages.back() is used, as it may start a new page.
    Shelf& shelf = findShelf(image.width, image.height);
    const int left = std::exchange(shelf.used, shelf.used + image.width);
    _pages.back()->update(left, shelf.top,
                          Image::fromCoverage(image.width, image.height, image.coverage.data(), image.width));

    const auto pixels = [](int count) { return static_cast<float>(count); };
    const auto share = [](int count) { return static_cast<float>(count) / kPageSide; };
    return {_pages.back(),
            {pixels(image.left), pixels(image.bottom), pixels(image.width), pixels(image.height)},
            {share(left), share(shelf.top), share(image.width), share(image.height)}};
}

GlyphAtlas::Shelf& GlyphAtlas::findShelf(int width, int height) {
    // Rounds up to a multiple of the step, so 21 becomes 24 and glyphs of similar heights can
    // share a shelf.
    height = (height + kShelfHeightStep - 1) / kShelfHeightStep * kShelfHeightStep;
    for (Shelf& shelf : _shelves) {
        // A shelf may be up to a quarter taller than needed: a height of 32 accepts 40 but not 48,
        // which bounds the wasted strip.
        if (shelf.height >= height && shelf.height <= height * 5 / 4 && shelf.used + width <= kPageSide) {
            return shelf;
        }
    }
    const auto freeTop = [&] { return _shelves.empty() ? 0 : _shelves.back().top + _shelves.back().height; };
    // freeTop() is asked again after a new page has cleared the shelves, and then gives 0.
    if (_pages.empty() || freeTop() + height > kPageSide) {
        startPage();
    }
    return _shelves.emplace_back(Shelf{freeTop(), height, 0});
}

void GlyphAtlas::clear() {
    _entries.clear();
    _pages.clear();
    _shelves.clear();
    // Entries and texture coordinates obtained earlier no longer match the atlas; the changed
    // number lets their holders notice.
    ++_generation;
}

void GlyphAtlas::startPage() {
    if (_pages.size() == kMaxPages) {
        clear();
    }
    _pages.push_back(make<Texture>(kPageSide, kPageSide, Size{kPageSide, kPageSide}));
    _shelves.clear();
}

GlyphAtlas& glyphAtlas() {
    return immortal<GlyphAtlas>();
}

} // namespace engine
