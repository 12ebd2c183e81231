/*
 * Keeps a text with its font, format and effects, and draws it. Changes to the text, font or
 * format go through layOut(), which measures the letters anew, sets the node's content size and
 * invalidates the painter. Effects and colours take no part in the layout and are handed over at
 * each draw. A bitmap font takes precedence while it is set; otherwise a null outline font stands
 * for the system font.
 */
#include "engine/text/Label.h"

#include "engine/text/BitmapFont.h"
#include "engine/text/OutlineFont.h"
#include "engine/text/TextPainter.h"
#include "engine/text/Utf8.h"

namespace engine {

IntrusivePtr<Label> Label::createWithTTF(const std::string& text, const std::string& file, float size) {
    IntrusivePtr<Label> label = create();
    // A font that cannot be loaded gives no label at all, rather than one in the system font.
    if (!label->setTTFFont(file, size)) {
        return nullptr;
    }
    label->setString(text);
    return label;
}

IntrusivePtr<Label> Label::createWithBMFont(const std::string& text, const std::string& file) {
    IntrusivePtr<Label> label = create();
    if (!label->setBMFontFilePath(file)) {
        return nullptr;
    }
    label->setString(text);
    return label;
}

IntrusivePtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& name, float size) {
    IntrusivePtr<Label> label = create();
    // The size goes first, because setting the name applies the stored size.
    label->setSystemFontSize(size);
    label->setSystemFontName(name);
    label->setString(text);
    return label;
}

Label::Label() {
    setAnchorPoint(kAnchorMiddle);
}

// Defined here, where TextPainter is a complete type, as deleting one requires.
Label::~Label() = default;

void Label::setString(const std::string& text) {
    if (text != _text) {
        _text = text;
        layOut();
    }
}

// On failure the label keeps its previous font and size.
bool Label::setTTFFont(const std::string& file, float size) {
    const OutlineFont* font = OutlineFont::load(file);
    if (font) {
        useOutlineFont(font, size);
    }
    return font != nullptr;
}

bool Label::setBMFontFilePath(const std::string& file, Vec2 offset, float size) {
    const BitmapFont* font = BitmapFont::load(file);
    if (!font) {
        return false;
    }
    _outlineFont = nullptr;
    _bitmapFont = font;
    _bitmapFontFile = file;
    _bitmapOffset = offset;
    // A size of 0 or less means the size the glyphs were made at.
    _format.fontSize = size > 0 ? size : font->getSize();
    layOut();
    return true;
}

// The name is only stored: the null font makes getOutlineFont() choose the system font whatever
// the name is. Any other font in use is dropped.
void Label::setSystemFontName(const std::string& name) {
    _systemFontName = name;
    useOutlineFont(nullptr, _systemFontSize);
}

void Label::setSystemFontSize(float size) {
    _systemFontSize = size;
    // While another font is in use the size is only remembered, and takes effect when
    // setSystemFontName() is called.
    if (!_outlineFont && !_bitmapFont) {
        useOutlineFont(nullptr, size);
    }
}

// Chooses the kind of font by the ending, which is case-sensitive, so "A.TTF" counts as a system
// font name. A file that fails to load leaves the font as it was, and the caller is not told.
void Label::setFont(const std::string& name, float size) {
    if (name.ends_with(".ttf")) {
        setTTFFont(name, size);
    } else if (name.ends_with(".fnt")) {
        setBMFontFilePath(name, {}, size);
    } else {
        // Stored directly, so that the text is laid out once, with the name, and not for the size
        // as well.
        _systemFontSize = size;
        Label::setSystemFontName(name);
    }
}

void Label::useOutlineFont(const OutlineFont* font, float size) {
    size = std::max(0.f, size);
    // The bitmap font has to be checked on its own: under it the outline font is null, just as for
    // the system font, so a switch back at the same size would otherwise pass unnoticed.
    if (_bitmapFont || font != _outlineFont || size != _format.fontSize) {
        _outlineFont = font;
        _bitmapFont = nullptr;
        _bitmapFontFile.clear();
        _format.fontSize = size;
        layOut();
    }
}

template <typename T>
void Label::changeFormat(T TextFormat::*field, T value) {
    // Stores the value and compares the old one with it, so setting what is already set costs no
    // layout.
    if (std::exchange(_format.*field, value) != value) {
        layOut();
    }
}

void Label::setDimensions(float width, float height) {
    // A width that was divided by a scale of 0 is no width.
    changeFormat(&TextFormat::width, std::isfinite(width) ? width : 0);
    changeFormat(&TextFormat::height, std::isfinite(height) ? height : 0);
}

void Label::setMaxLineWidth(float width) {
    changeFormat(&TextFormat::maxLineWidth, width);
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    changeFormat(&TextFormat::horizontal, alignment);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    changeFormat(&TextFormat::vertical, alignment);
}

void Label::setLineSpacing(float spacing) {
    changeFormat(&TextFormat::lineSpacing, spacing);
}

void Label::setOverflow(TextOverflow overflow) {
    changeFormat(&TextFormat::overflow, overflow);
}

void Label::enableShadow(Color4B color, Vec2 offset, float blurRadius) {
    _effects.shadowColor = color;
    _effects.shadowOffset = offset;
    _effects.shadowBlur = blurRadius;
}

void Label::enableOutline(Color4B color, float width) {
    _effects.outlineColor = color;
    _effects.outlineWidth = width;
}

// The layout and the painter must both take the font from here, or the letters would be placed by
// one font's measures and drawn with another's.
const OutlineFont& Label::getOutlineFont() const {
    return _outlineFont ? *_outlineFont : OutlineFont::getSystemFont();
}

void Label::layOut() {
    const Font* font = _bitmapFont;
    _layout = layOutText(utf8::decode(_text), font ? *font : getOutlineFont(), _format);
    setContentSize(_layout.size);
    // There is no painter until the first draw with an outline font, and so nothing to invalidate.
    if (_painter) {
        _painter->invalidate();
    }
}

void Label::draw(Renderer& renderer, const Affine& toWorld) {
    const std::uint8_t opacity = getDisplayedOpacity();
    // Only the node's opacity ends the drawing early. A text colour with no alpha does not, as the
    // outline and shadow have colours of their own.
    if (_layout.letters.empty() || opacity == 0) {
        return;
    }
    const Node* parent = getParent();
    const TextPainter::Ink ink{
        .letters = {_textColor.rgb() * getDisplayedColor(), modulate(_textColor.a, opacity)},
        .effectTint = {parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : kWhite, opacity},
        .shader = getShaderProgram(),
    };
    if (_bitmapFont) {
        TextPainter::paint(renderer, toWorld, _layout, *_bitmapFont, _bitmapOffset, _effects, ink);
        return;
    }
    if (!_painter) {
        _painter = std::make_unique<TextPainter>();
    }
    _painter->paint(renderer, toWorld, _layout, getOutlineFont(), _effects, ink);
}

} // namespace engine
