#include "zb/ui/Text.h"

#include "engine/text/Utf8.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Language.h"

#include <cmath>

namespace {

constexpr int kFallbackFontSize = 27;
// How closely the scale of a wrapped text is sought: well below what shows as a pixel.
constexpr float kScaleStep = 1.f / 512;
// How many times a text halves its scale to keep its longest word on one line, before it lets the word break.
constexpr int kWordShrinks = 3;

// Whether a word runs on to the next line other than after a hyphen: a line of the layout was narrower than it.
// Blanks have no letters in the layout.
bool breaksAWord(const std::u32string& text, const engine::TextLayout& layout) {
    std::size_t letter = 0;
    bool inWord = false;
    char32_t previous = 0;
    for (const char32_t character : text) {
        if (character <= U' ') {
            inWord = false;
            continue;
        }
        if (letter >= layout.letters.size()) {
            return false;
        }
        if (inWord && previous != U'-' && layout.letters[letter].pen.y != layout.letters[letter - 1].pen.y) {
            return true;
        }
        inWord = true;
        previous = character;
        ++letter;
    }
    return false;
}

// Whether the last word of the text starts a line of the wrap's, alone there: "(bot)" under "Clank Ironside". A line
// that the text itself begins, after a line break, does not count, nor one under a single word, which could only
// join it by leaving its own line empty: "Spindle" over "Wheelwright" is as good as two words wrap.
bool leavesItsLastWordAlone(const std::u32string& text, const engine::TextLayout& layout) {
    std::size_t letter = 0;
    std::size_t lastWordLetter = 0;
    std::size_t wordBeforeLetter = 0;
    bool afterBreak = false;
    bool inWord = false;
    bool lastWordAfterBreak = false;
    bool wordBeforeAfterBreak = true;
    for (const char32_t character : text) {
        if (character <= U' ') {
            inWord = false;
            afterBreak = afterBreak || character == U'\n';
            continue;
        }
        if (!inWord) {
            wordBeforeLetter = lastWordLetter;
            wordBeforeAfterBreak = letter == 0 || lastWordAfterBreak;
            lastWordLetter = letter;
            lastWordAfterBreak = afterBreak || letter == 0;
        }
        inWord = true;
        afterBreak = false;
        ++letter;
    }
    const auto& letters = layout.letters;
    const auto startsALine = [&](std::size_t at) { return at == 0 || letters[at].pen.y != letters[at - 1].pen.y; };
    if (lastWordLetter == 0 || lastWordLetter >= letters.size() || lastWordAfterBreak || !startsALine(lastWordLetter)) {
        return false;
    }
    const bool wordBeforeAlone = wordBeforeAfterBreak || startsALine(wordBeforeLetter);
    return !wordBeforeAlone;
}

} // namespace

Text::Text() : _languageChange(Language::shared().observerChanged.subscribe([this] { onChangeLocalisation(); })) {}

bool Text::init() {
    return Label::init() && NodeExt::init();
}

bool Text::init(const std::string& bitmapFont, const std::string& text, float maxLineWidth,
                engine::TextHAlignment alignment, engine::Vec2 offset) {
    if (!bitmapFont.empty() && setBMFontFilePath(bitmapFont, offset)) {
        setMaxLineWidth(maxLineWidth);
    } else {
        setSystemFontName("Arial");
        setSystemFontSize(kFallbackFontSize);
    }
    setHorizontalAlignment(alignment);
    setString(text);
    return true;
}

void Text::setString(const std::string& text) {
    _key = text;
    show(Language::shared().string(_key));
}

void Text::setVerbatim(const std::string& text) {
    _key.clear();
    show(text);
}

void Text::onChangeLocalisation() {
    if (!_key.empty()) {
        show(Language::shared().string(_key));
    }
}

void Text::show(const std::string& text) {
    Label::setString(text);
    fitToStretch();
}

std::optional<engine::Vec2> Text::ruledScale(engine::Vec2 scale) {
    wrapAt(scale.x);
    return strechedScale(getContentSize(), scale, _stretch);
}

bool Text::fitsAt(float scale) {
    const std::optional<engine::Vec2> ruled = ruledScale({scale, scale});
    if (!ruled || ruled->x < scale) {
        return false;
    }
    const std::u32string text = engine::utf8::decode(getString());
    return !breaksAWord(text, getLayout()) && !leavesItsLastWordAlone(text, getLayout());
}

void Text::fitToStretch() {
    if (_stretch.mode == Strech::Mode::None) {
        return;
    }
    const engine::Vec2 signs(std::copysign(1.f, getScaleX()), std::copysign(1.f, getScaleY()));
    const engine::Vec2 current(std::abs(getScaleX()), std::abs(getScaleY()));
    std::optional<engine::Vec2> scale = strechedScale(getContentSize(), current, _stretch);
    if (_width != 0 && _stretch.mode == Strech::Mode::Min) {
        // Laid out as at the largest scale that the rule allows, the text gives the scale that fits it at those
        // lines; at that smaller scale its lines are longer and fewer, and it fits with room to spare. The largest
        // scale that fits, without a word broken across lines or the last word left alone on one, lies between the
        // two, or below when a word is longer than those lines.
        const float limit = _stretch.maxX != Strech::kNoLimit ? _stretch.maxX : 1.f;
        const std::optional<engine::Vec2> atLimit = ruledScale({limit, limit});
        if (atLimit && !fitsAt(limit)) {
            const float lowest = _stretch.minX != Strech::kNoLimit ? _stretch.minX : 0.f;
            float low = std::min(atLimit->x, limit);
            for (int tries = 0; low > lowest + kScaleStep && !fitsAt(low) && tries < kWordShrinks; ++tries) {
                low = std::max(low / 2, lowest);
            }
            float high = limit;
            while (high - low > kScaleStep) {
                const float middle = (low + high) / 2;
                (fitsAt(middle) ? low : high) = middle;
            }
            scale = engine::Vec2(low, low);
        } else {
            scale = atLimit;
        }
    }
    if (scale) {
        setScale(scale->x * signs.x, scale->y * signs.y);
    } else {
        wrapAt(current.x);
    }
}

bool Text::switchToForcedSystemFont() {
    const Language& language = Language::shared();
    if (language.useOnlySystemFont()) {
        setSystemFontName(language.getUsingSystemFontDefault());
    }
    return language.useOnlySystemFont();
}

void Text::setTTFFontName(const std::string& file) {
    if (switchToForcedSystemFont()) {
        return;
    }
    _ttfFont = file;
    setTTFFont(_ttfFont, static_cast<float>(_fontSize));
    fitToStretch();
}

bool Text::setBMFontFilePath(const std::string& file, engine::Vec2 offset, float size) {
    if (switchToForcedSystemFont() || !Label::setBMFontFilePath(file, offset, size)) {
        return false;
    }
    _ttfFont.clear();
    return true;
}

void Text::setSystemFontName(const std::string& name) {
    _systemFont = name;
    _ttfFont.clear();
    setSystemFontSize(static_cast<float>(_fontSize));
    Label::setSystemFontName(name);
}

void Text::setFontSize(int size) {
    _fontSize = size;
    if (!_ttfFont.empty()) {
        setTTFFont(_ttfFont, static_cast<float>(size));
    } else {
        setSystemFontSize(static_cast<float>(size));
    }
    fitToStretch();
}

void Text::setWidth(float width) {
    _width = width;
    setDimensions(_width / _wrapScale, getDimensions().height);
    fitToStretch();
}

void Text::wrapAt(float scale) {
    if (scale != 0) {
        _wrapScale = std::abs(scale);
    }
    if (_width != 0) {
        setDimensions(_width / _wrapScale, getDimensions().height);
    }
}

void Text::setScale(float x, float y) {
    Label::setScale(x, y);
    wrapAt(x);
}
