/*
 * Measures characters in ems for text layout and turns them into pixel images for drawing. A
 * character is first resolved to a face and a glyph index, from the font's own file or else from
 * the system font, and that cached result serves advances, kerning and rasterising alike. FreeType
 * answers for character lookup, cap height and shapes, HarfBuzz for advances and kerning. Loaded
 * fonts stay in one table by file name, so pointers to them and their faces remain good. Const
 * methods still write to the caches and to FreeType's one glyph slot per face, so calls must not
 * overlap.
 */
#include "engine/text/OutlineFont.h"

#include "engine/base/Files.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <cmath>

namespace engine {
namespace {

// In ems: at font size 20 a line is 24 points high. The two figures below stand in when there is
// no face, and the cap height also when a face has no usable H.
constexpr float kLineHeight = 1.2f;
constexpr float kUsualCapHeight = 0.7f;
constexpr float kUsualAdvance = 0.5f;
// Outlines of glyphs up to this many pixels are grown at twice the size, where their curves come out smoother.
constexpr float kLargestOversampled = 96;
// A damaged font can claim any size for a glyph.
constexpr int kLargestImageSide = 1000;

// Made at first use and kept open, because a face can only be used and closed while its library is
// alive.
FT_Library freeType() {
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    return library;
}

} // namespace

// An open font file. FreeType gives the shapes; HarfBuzz gives the kerning, which most fonts keep in tables that
// FreeType does not read.
class OutlineFont::Face {
public:
    // Null when FreeType rejects the data, when the font has only bitmaps, or when its units per
    // em are 0, which toEms and render divide by.
    static std::unique_ptr<Face> open(std::string bytes) {
        auto face = std::make_unique<Face>();
        // Both libraries read the bytes in place, so the pointer is taken from the member after
        // the move; a short string changes address when moved.
        face->_bytes = std::move(bytes);
        const char* data = face->_bytes.data();
        const auto size = static_cast<unsigned>(face->_bytes.size());
        if (FT_New_Memory_Face(freeType(), reinterpret_cast<const FT_Byte*>(data), size, 0, &face->_shapes) != 0 ||
            !FT_IS_SCALABLE(face->_shapes) || face->_shapes->units_per_EM == 0) {
            return nullptr;
        }

        hb_blob_t* blob = hb_blob_create(data, size, HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* tables = hb_face_create(blob, 0);
        // No scale is set, so HarfBuzz gives lengths in the font's own units, as toEms expects.
        // The font holds a reference to its face and the face to the blob, which is why both can
        // be let go below.
        face->_shaper = hb_font_create(tables);
        hb_face_destroy(tables);
        hb_blob_destroy(blob);
        return face;
    }

    // Also runs for a face that open gave up on: both calls accept null. The bytes are a member
    // and so outlast the two readers.
    ~Face() {
        hb_font_destroy(_shaper);
        FT_Done_Face(_shapes);
    }

    // 0 when the font lacks the character.
    unsigned findIndex(char32_t character) const { return FT_Get_Char_Index(_shapes, character); }

    float getAdvance(unsigned index) const { return toEms(hb_font_get_glyph_h_advance(_shaper, index)); }

    float getCapHeight() const {
        const unsigned index = findIndex(U'H');
        return index != 0 && loadOutline(index) ? toEms(_shapes->glyph->metrics.horiBearingY) : kUsualCapHeight;
    }

    // Shapes the two characters together and subtracts the left one's plain advance. At 1000 units
    // per em, a shaped advance of 550 against a plain 600 gives -0.05 em. Ligatures are off so
    // that the pair stays two glyphs; when shaping yields another number, the kerning is 0.
    float getKerning(char32_t left, char32_t right) const {
        static constexpr hb_feature_t kNoLigatures[] = {
            {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
            {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        };
        const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
        const hb_codepoint_t pair[] = {left, right};
        hb_buffer_add_codepoints(buffer.get(), pair, 2, 0, 2);
        // Direction and language are set before the guess, which fills in only what is unset, here
        // the script. Otherwise the language would come from the process's locale.
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(_shaper, buffer.get(), kNoLigatures, std::size(kNoLigatures));

        unsigned count = 0;
        const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
        return count == 2 ? toEms(places[0].x_advance + places[1].x_offset) - getAdvance(findIndex(left)) : 0;
    }

    // The image has `margin` clear pixels all round, and its edges lie on multiples of `grid`.
    GlyphImage render(unsigned index, float size, float shift, int margin, int grid) const {
        FT_Outline* outline = loadOutline(index);
        // A space has an outline without points and ends here, with an empty image.
        if (!outline || outline->n_points == 0) {
            return {};
        }
        constexpr int kUnitsPerPixel = 64;
        constexpr double kFixedOne = 65536;
        // A 16.16 factor from font units to FreeType's 64ths of a pixel. At size 32 with 2048
        // units per em it is 65536, or 1.0: one font unit becomes one 64th.
        const FT_Fixed scale = std::lround(size * kUnitsPerPixel * kFixedOne / _shapes->units_per_EM);
        const FT_Matrix toPixels{scale, 0, 0, scale};
        FT_Outline_Transform(outline, &toPixels);
        FT_Outline_Translate(outline, std::lround(shift * kUnitsPerPixel), 0);

        FT_BBox box;
        // The box of the control points, which may be larger than the curves but does not cut into
        // them. It is taken after the shift, so the edges allow for that too.
        FT_Outline_Get_CBox(outline, &box);
        // Rounds outwards to the grid. With margin 2 and grid 2, an xMax of 650 is 10.16 pixels,
        // plus 2 is 12.16, which goes up to 14. The lower edges are negated going in and coming
        // out, so they round outwards as well: an xMin of 64 gives a left of -2.
        const auto edgeBeyond = [&](FT_Pos units) {
            return static_cast<int>(std::ceil((static_cast<double>(units) / kUnitsPerPixel + margin) / grid)) * grid;
        };
        GlyphImage image;
        image.left = -edgeBeyond(-box.xMin);
        image.bottom = -edgeBeyond(-box.yMin);
        image.width = edgeBeyond(box.xMax) - image.left;
        image.height = edgeBeyond(box.yMax) - image.bottom;
        // Checked before the pixels are allocated; an oversized glyph comes out as an empty image.
        if (image.width > kLargestImageSide || image.height > kLargestImageSide) {
            return {};
        }
        image.coverage.resize(image.width * image.height);

        FT_Bitmap target{};
        target.rows = image.height;
        target.width = image.width;
        // A positive pitch puts the top row first in memory, with no padding between rows.
        target.pitch = image.width;
        target.buffer = image.coverage.data();
        target.num_grays = 256;
        target.pixel_mode = FT_PIXEL_MODE_GRAY;
        // FreeType draws from the origin, so the image's lower left corner is moved there. The
        // move is in whole pixels and keeps the fraction that the shift added.
        FT_Outline_Translate(outline, -image.left * kUnitsPerPixel, -image.bottom * kUnitsPerPixel);
        FT_Outline_Get_Bitmap(freeType(), outline, &target);
        return image;
    }

private:
    float toEms(long units) const { return static_cast<float>(units) / _shapes->units_per_EM; }

    // In the font's own units; good until the next call.
    FT_Outline* loadOutline(unsigned index) const {
        // Unscaled loading needs no size set on the face and applies no hinting, so render can
        // scale the same shape to whatever size it is given.
        return FT_Load_Glyph(_shapes, index, FT_LOAD_NO_SCALE) == 0 ? &_shapes->glyph->outline : nullptr;
    }

    // Must stay unchanged while the face is open, since _shapes and _shaper point into it.
    std::string _bytes;
    FT_Face _shapes = nullptr;
    hb_font_t* _shaper = nullptr;
};

const OutlineFont* OutlineFont::load(const std::string& file) {
    auto& loaded = immortal<std::unordered_map<std::string, std::unique_ptr<OutlineFont>>>();
    if (const auto known = loaded.find(file); known != loaded.end()) {
        return known->second.get();
    }

    std::optional<std::string> bytes = files().read(file);
    // A missing file is not entered in the table, so a later call looks for it again.
    if (!bytes) {
        return nullptr;
    }
    // The entry is made before parsing. A malformed file leaves it null, and later calls find that
    // null without reading or logging again.
    std::unique_ptr<OutlineFont>& font = loaded[file];
    if (auto face = Face::open(std::move(*bytes))) {
        font.reset(new OutlineFont(std::move(face)));
    } else {
        log("malformed font: {}", file);
    }
    return font.get();
}

// The pointer stays null until a load succeeds, so the blank font serves only until the file can
// be had.
const OutlineFont& OutlineFont::getSystemFont() {
    static const OutlineFont* font = nullptr;
    if (font || (font = load(kSystemFontFile))) {
        return *font;
    }
    static const OutlineFont* const blank = new OutlineFont(nullptr);
    return *blank;
}

// The cap height reads the member, not the emptied parameter, so _face must stay declared before
// _capHeight.
OutlineFont::OutlineFont(std::unique_ptr<Face> face)
    : _face(std::move(face)), _capHeight(_face ? _face->getCapHeight() : kUsualCapHeight) {}

// Defined here because Face is incomplete in the header.
OutlineFont::~OutlineFont() = default;

// Tries the font's own face, then the system font's. A character that both lack keeps index 0, the
// font's missing-glyph shape, with that shape's advance. The reference stays good while more
// glyphs are added, which getKerning relies on when it holds two.
const OutlineFont::Glyph& OutlineFont::findGlyph(char32_t character) const {
    const auto [entry, isNew] = _glyphs.try_emplace(character);
    Glyph& glyph = entry->second;
    if (isNew) {
        glyph.face = _face.get();
        if (glyph.face && glyph.face->findIndex(character) == 0) {
            if (const Face* system = getSystemFont()._face.get()) {
                glyph.face = system;
            }
        }
        glyph.index = glyph.face ? glyph.face->findIndex(character) : 0;
        glyph.advance = glyph.face ? glyph.face->getAdvance(glyph.index) : kUsualAdvance;
    }
    return glyph;
}

float OutlineFont::getAdvance(char32_t character) const {
    return findGlyph(character).advance;
}

float OutlineFont::getKerning(char32_t left, char32_t right) const {
    // The left character fills the upper 32 bits, so "AV" and "VA" have separate entries. A new
    // entry starts at 0 and stays so for pairs that cannot be kerned.
    const auto [entry, isNew] = _kerning.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) {
        const Glyph& first = findGlyph(left);
        const Glyph& second = findGlyph(right);
        // A face's kerning tables know nothing of another face's glyphs, so a borrowed character
        // next to an own one gets none.
        if (first.index != 0 && second.index != 0 && first.face == second.face) {
            entry->second = first.face->getKerning(left, right);
        }
    }
    return entry->second;
}

float OutlineFont::getLineHeight() const {
    return kLineHeight;
}

float OutlineFont::getAscent() const {
    // From the top of the line down to the baseline. With a cap height of 0.7 it is 0.95, which
    // leaves 0.25 em above the capitals and 0.25 below the baseline.
    return (kLineHeight + _capHeight) / 2;
}

GlyphImage OutlineFont::rasterise(char32_t character, const GlyphStyle& style) const {
    const Glyph& glyph = findGlyph(character);
    if (!glyph.face) {
        return {};
    }
    const int factor = style.outline > 0 && style.size <= kLargestOversampled ? 2 : 1;
    // Room for the outline and blur to spread into, plus one pixel. An outline of 2 without blur
    // makes 3.
    const int margin = static_cast<int>(std::ceil(style.outline) + std::ceil(style.blur)) + 1;
    // At size 40 with an outline of 2, the glyph is drawn at 80 with margin 6, grown by 4 and then
    // halved. The grid equals the factor, so the edges are even and halving lands on whole pixels.
    GlyphImage image =
        glyph.face->render(glyph.index, style.size * factor, style.shift * factor, margin * factor, factor);
    if (style.outline > 0) {
        image.dilate(style.outline * factor);
    }
    if (factor == 2) {
        image = image.halved();
    }
    // Comes after the halving, so the radius is in final pixels and needs no factor.
    if (style.blur > 0) {
        image.blur(style.blur);
    }
    return image;
}

} // namespace engine
