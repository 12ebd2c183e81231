/*
 * Reads a bitmap font's text description into glyphs, kerning pairs and line measures, and answers
 * layout questions from them. load() keeps the parsed fonts by file name, and parse() splits the
 * text into lines and reads each through a Record. Measures are stored in pixels at the font's
 * made size and divided by that size when asked for, which is why parse() refuses a size of 0.
 */
#include "engine/text/BitmapFont.h"

#include "engine/base/Files.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// One line of the file: a tag, then key=value pairs whose values may be in quotes.
class Record {
public:
    explicit Record(std::string_view line) : _line(line) {}

    std::string_view getTag() const { return _line.substr(0, _line.find(' ')); }

    // The space before the key keeps it from matching the tail of a longer one: "offset" is not
    // found in " xoffset=3". A missing key gives an empty text. Quotes let a value hold spaces;
    // without them it ends at the next space or the line's end.
    std::string_view getText(const std::string& key) const {
        const std::size_t start = _line.find(' ' + key + '=');
        if (start == std::string_view::npos) {
            return {};
        }
        const std::string_view value = _line.substr(start + key.size() + 2);
        return value.starts_with('"') ? value.substr(1, value.find('"', 1) - 1) : value.substr(0, value.find(' '));
    }

    // The number stays 0 when the key is missing or its value does not start with a number, and
    // reading stops at the first character that does not fit, so "12.5" gives 12.
    int getInteger(const std::string& key) const {
        const std::string_view text = getText(key);
        int number = 0;
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
    }

    float getLength(const std::string& key) const { return static_cast<float>(getInteger(key)); }

private:
    std::string_view _line;
};

} // namespace

const BitmapFont* BitmapFont::load(const std::string& file) {
    // The map holds pointers, so a font handed out earlier stays where it is when the map grows.
    auto& loaded = immortal<std::unordered_map<std::string, std::unique_ptr<BitmapFont>>>();
    if (const auto known = loaded.find(file); known != loaded.end()) {
        return known->second.get();
    }

    // A file that cannot be read is not remembered, so the next call tries again. A malformed one
    // is stored as null below, and is parsed and logged only once.
    const std::optional<std::string> text = files().read(file);
    if (!text) {
        return nullptr;
    }
    auto font = std::make_unique<BitmapFont>();
    if (!font->parse(*text, folderOf(file))) {
        log("malformed font: {}", file);
        font.reset();
    }
    return (loaded[file] = std::move(font)).get();
}

bool BitmapFont::parse(std::string_view text, const std::string& folder) {
    std::map<int, IntrusivePtr<Texture>> pages;
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        // The last line may lack a newline; the end of the text then closes it.
        end = std::min(text.find('\n', start), text.size());
        const Record record(text.substr(start, end - start));
        const std::string_view tag = record.getTag();
        if (tag == "info") {
            // A negative size is accepted and only its magnitude counts.
            _size = std::abs(record.getLength("size"));
        } else if (tag == "common") {
            _lineHeight = record.getLength("lineHeight");
            _base = record.getLength("base");
        } else if (tag == "page") {
            pages[record.getInteger("id")] = textures().load(folder + std::string(record.getText("file")));
        } else if (tag == "char") {
            Glyph& glyph = _glyphs[record.getInteger("id")];
            // Page and common lines must come before the char lines that rely on them. An id
            // without a loaded page yields null here, and the whole font is refused, while a
            // failed page that no glyph uses does no harm.
            glyph.page = pages[record.getInteger("page")];
            if (!glyph.page) {
                return false;
            }
            const float height = record.getLength("height");
            glyph.source = {record.getLength("x"), record.getLength("y"), record.getLength("width"), height};
            // Turns an offset down from the line's top into a height above the baseline. With a
            // base of 26, a yoffset of 6 and a height of 24, the corner is at 26 - 6 - 24 = -4, so
            // the glyph reaches 4 pixels below the baseline.
            glyph.corner = {record.getLength("xoffset"), _base - record.getLength("yoffset") - height};
            glyph.advance = record.getLength("xadvance");
        } else if (tag == "kerning") {
            _kerning[{record.getInteger("first"), record.getInteger("second")}] = record.getLength("amount");
        }
    }
    return _size > 0 && _lineHeight > 0 && !_glyphs.empty();
}

const BitmapFont::Glyph* BitmapFont::findGlyph(char32_t character) const {
    const auto found = _glyphs.find(character);
    return found == _glyphs.end() ? nullptr : &found->second;
}

float BitmapFont::getAdvance(char32_t character) const {
    const Glyph* glyph = findGlyph(character);
    // An advance of 16 pixels in a font made at 32 is 0.5 em.
    return glyph ? glyph->advance / _size : 0;
}

float BitmapFont::getKerning(char32_t left, char32_t right) const {
    const auto found = _kerning.find({left, right});
    return found == _kerning.end() ? 0 : found->second / _size;
}

} // namespace engine
