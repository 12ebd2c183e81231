/*
 * Puts an editable label in a widget and acts as its delegate. A click attaches the label to the
 * keyboard; while it is attached, a second listener watches for touches elsewhere. Typed and
 * deleted text comes back through the delegate methods, which change the string themselves and
 * then notify the owner.
 */
#include "engine/widgets/TextField.h"

#include "engine/text/Utf8.h"

namespace engine::ui {
namespace {

// Ahead of any node that might swallow the touch.
constexpr int kOutsideTouchPriority = -100;

} // namespace

TextField::TextField() : _field(make<TextFieldLabel>()) {
    _field->setDelegate(this);
    _field->setVerticalAlignment(TextVAlignment::Center);
    _field->setOverflow(TextOverflow::Shrink);
    addChild(_field, kFaceZ);
    setTouchEnabled(true);
}

TextField::~TextField() {
    // The label is reference-counted and may outlive this widget, so it must not keep a pointer to
    // it.
    _field->setDelegate(nullptr);
}

void TextField::setString(const std::string& text) {
    _field->setString(text);
    followText();
}

void TextField::setFontName(const std::string& name) {
    _fontName = name;
    setFontSize(_fontSize);
}

void TextField::setFontSize(float size) {
    _fontSize = size;
    _field->setFont(_fontName, size);
    followText();
}

void TextField::setFontColor(Color3B color) {
    _field->setTextColor(color);
}

void TextField::setPlaceHolder(const std::string& text) {
    _field->setPlaceHolder(text);
    followText();
}

void TextField::setPlaceHolderColor(Color3B color) {
    _field->setPlaceHolderColor(color);
}

// Has no effect once the field has been given a size.
void TextField::followText() {
    setNaturalSize(_field->getContentSize());
}

void TextField::onSizeChanged() {
    const Size size = getContentSize();
    // Only a given size becomes the wrapping box. A natural size came from the label itself, and
    // handing it back would stop the label growing with its text.
    if (hasCustomSize()) {
        _field->setDimensions(size.width - 2 * _padding, size.height);
    }
    _field->setPosition(size.center());
}

void TextField::onTouch(TouchEventType type, const Touch&) {
    if (type == TouchEventType::Ended) {
        _field->attachWithIME();
    }
}

bool TextField::onTextFieldAttachWithIME(TextFieldLabel&) {
    auto listener = make<TouchListener>();
    listener->onBegan = [this](Touch& touch) {
        if (!hitTest(touch.getLocation())) {
            _field->detachWithIME();
        }
        // The touch is only watched, not claimed, so it still reaches whatever lies under it.
        return false;
    };
    _outsideTouches = ScopedListener(listener, kOutsideTouchPriority);
    notify(EventType::KeyboardOpened);
    return false;
}

bool TextField::onTextFieldDetachWithIME(TextFieldLabel&) {
    _outsideTouches = {};
    notify(EventType::KeyboardClosed);
    return false;
}

bool TextField::onTextFieldInsertText(TextFieldLabel&, std::string_view text) {
    if (text == "\n") {
        return false;
    }
    std::string longer = getString() + std::string(text);
    if (_maxLength > 0) {
        // Cuts between whole characters: with a limit of 5, "abcd" and "xyz" make "abcde".
        longer.resize(utf8::firstCharacters(longer, _maxLength).size());
    }
    // At the limit nothing grows, so there is no event; a longer text given by setString() is not
    // cut either.
    if (longer.size() > getString().size()) {
        setString(longer);
        notify(EventType::TextChanged);
    }
    return true;
}

bool TextField::onTextFieldDeleteBackward(TextFieldLabel&, std::string_view deleted) {
    // Sizes are in bytes, so a character of several bytes goes as a whole.
    setString(getString().substr(0, getString().size() - deleted.size()));
    notify(EventType::TextChanged);
    return true;
}

void TextField::notify(EventType type) {
    // The callback may remove the field from its parent, which could otherwise destroy it during
    // the call.
    const IntrusivePtr<Node> keepAlive(this);
    if (const EventCallback callback = _eventCallback) {
        callback(this, type);
    }
}

} // namespace engine::ui
