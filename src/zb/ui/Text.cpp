#include "zb/ui/Text.h"

#include "zb/NodeUtils.h"
#include "zb/ui/Language.h"

#include <cmath>

namespace {

constexpr int kFallbackFontSize = 27;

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
    refit();
}

void Text::refit() {
    if (_stretch.mode != Strech::Mode::None) {
        strechNode(this, _stretch);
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
    refit();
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
    refit();
}

void Text::setWidth(float width) {
    _width = width;
    setDimensions(_width / _wrapScale, getDimensions().height);
}

void Text::setScale(float x, float y) {
    Label::setScale(x, y);
    if (x != 0) {
        _wrapScale = std::abs(x);
    }
    if (_width != 0) {
        setWidth(_width);
    }
}
