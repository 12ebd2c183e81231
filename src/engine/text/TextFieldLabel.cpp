/*
 * Turns keyboard events into edits at the end of a label's text and draws a blinking cursor there.
 * The typed text and the placeholder are kept apart, and the one to show is handed to Label. A
 * single pointer names the field that has the keyboard; attaching sets it, then adds the listeners
 * and the blink timer, and releaseKeyboard undoes these together. The delegate is asked before the
 * keyboard changes hands or edits the text, but not when setString is called directly.
 */
#include "engine/text/TextFieldLabel.h"

#include "engine/render/Renderer.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Ahead of every node, so that typing sets off no hot keys.
constexpr int kKeyboardPriority = -100;
// Half a second lit and half a second dark.
constexpr float kBlinkSeconds = 0.5f;
constexpr const char* kBlinkTimer = "cursor_blink";

// Not owned, and null while no field has the keyboard. The destructor clears it, so it does not
// outlive its field.
TextFieldLabel* keyboardOwner = nullptr;

} // namespace

TextFieldLabel::TextFieldLabel() = default;

TextFieldLabel::~TextFieldLabel() {
    // Not detachWithIME, which would take a new reference to a dying object and call the delegate.
    releaseKeyboard();
}

bool TextFieldLabel::init(const std::string& placeholder, Size dimensions, TextHAlignment alignment,
                          const std::string& fontName, float fontSize) {
    setFont(fontName, fontSize);
    setDimensions(dimensions.width, dimensions.height);
    setHorizontalAlignment(alignment);
    setPlaceHolder(placeholder);
    return true;
}

void TextFieldLabel::setString(const std::string& text) {
    _typed = text;
    // Label holds what is shown, possibly the placeholder, so code here must read _typed to learn
    // what was entered.
    Label::setString(_typed.empty() ? _placeholder : _typed);
    restartBlink();
}

void TextFieldLabel::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    Label::setString(_typed.empty() ? _placeholder : _typed);
}

bool TextFieldLabel::isAttachedWithIME() const {
    return keyboardOwner == this;
}

bool TextFieldLabel::attachWithIME() {
    // The delegate may drop the last reference to this field while it is being called. The other
    // methods that call it hold on in the same way.
    const IntrusivePtr<Node> keepAlive(this);
    if (isAttachedWithIME()) {
        return true;
    }
    // The present owner has to give way first; if its delegate objects, this field's delegate is
    // not asked. If this one's objects, the former owner has already let go.
    if ((keyboardOwner && !keyboardOwner->detachWithIME()) ||
        (_delegate && _delegate->onTextFieldAttachWithIME(*this))) {
        return false;
    }
    keyboardOwner = this;

    auto text = make<TextListener>();
    text->onText = [this](TextEvent& event) {
        event.stopPropagation();
        insertText(event.text);
    };
    _textListener = ScopedListener(text, kKeyboardPriority);

    auto keys = make<KeyListener>();
    // Releases are held back like presses, so nodes do not see half a keystroke. Back passes
    // through both ways.
    keys->onReleased = [](KeyEvent& event) {
        if (event.code != KeyCode::Back) {
            event.stopPropagation();
        }
    };
    keys->onPressed = [this](KeyEvent& event) {
        if (event.code != KeyCode::Back) {
            event.stopPropagation();
        }
        if (event.code == KeyCode::Backspace) {
            deleteBackward();
        } else if (event.code == KeyCode::Enter || event.code == KeyCode::Return) {
            insertText("\n");
        }
    };
    _keyListener = ScopedListener(keys, kKeyboardPriority);
    restartBlink();
    return true;
}

bool TextFieldLabel::detachWithIME() {
    const IntrusivePtr<Node> keepAlive(this);
    // Asked only while the field has the keyboard; without it, the answer is true at once.
    if (isAttachedWithIME() && _delegate && _delegate->onTextFieldDetachWithIME(*this)) {
        return false;
    }
    releaseKeyboard();
    return true;
}

void TextFieldLabel::releaseKeyboard() {
    // A field that is not the owner must leave the keyboard alone, as another field may have it.
    if (isAttachedWithIME()) {
        keyboardOwner = nullptr;
        _keyListener = {};
        _textListener = {};
        unschedule(kBlinkTimer);
    }
}

void TextFieldLabel::insertText(std::string_view text) {
    const IntrusivePtr<Node> keepAlive(this);
    const auto isDealtWith = [&](std::string_view part) {
        return _delegate && _delegate->onTextFieldInsertText(*this, part);
    };
    // Only the first line is entered: "ab\ncd" inserts "ab", then handles the line break and drops
    // "cd".
    const std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && !isDealtWith(line)) {
        setString(_typed + std::string(line));
    }
    if (line.size() < text.size() && !isDealtWith("\n")) {
        detachWithIME();
    }
}

void TextFieldLabel::deleteBackward() {
    const IntrusivePtr<Node> keepAlive(this);
    const std::string kept(utf8::withoutLastCharacter(_typed));
    // The delegate gets the whole last character, which can be several bytes: for "aé", kept has 1
    // byte and the deleted part 2.
    if (!_typed.empty() && !(_delegate && _delegate->onTextFieldDeleteBackward(*this, _typed.substr(kept.size())))) {
        setString(kept);
    }
}

void TextFieldLabel::restartBlink() {
    if (isAttachedWithIME()) {
        _cursorLit = true;
        // Starting the timer afresh keeps the cursor lit during quick typing, as each change of
        // text gives it another half second.
        unschedule(kBlinkTimer);
        schedule(kBlinkTimer, kBlinkSeconds, [this](float) { _cursorLit = !_cursorLit; });
    }
}

void TextFieldLabel::onExit() {
    const IntrusivePtr<Node> keepAlive(this);
    // The delegate is told, but cannot keep the keyboard for a field that leaves the stage.
    if (!detachWithIME()) {
        releaseKeyboard();
    }
    Label::onExit();
}

void TextFieldLabel::draw(Renderer& renderer, const Affine& toWorld) {
    const Color4B textColor = getTextColor();
    // Lent to Label for this one draw and put back after it, so getTextColor does not report the
    // placeholder's colour.
    setTextColor(_typed.empty() ? _placeholderColor : textColor);
    Label::draw(renderer, toWorld);
    setTextColor(textColor);

    if (_cursorEnabled && _cursorLit && isAttachedWithIME()) {
        const TextLayout& layout = getLayout();
        // In front of a visible placeholder, otherwise after the last character.
        const Vec2 pen = _typed.empty() && !layout.letters.empty() ? layout.letters.front().pen : layout.end;
        const float em = layout.fontSize;
        // At size 20 the cursor is 1.6 wide and 20 high, from 3 below the baseline to 17 above.
        // The size is the layout's, so it shrinks along with the text.
        renderer.drawRect({}, toWorld, {pen.x, pen.y - 0.15f * em, 0.08f * em, em}, {},
                          {textColor.rgb() * getDisplayedColor(), getDisplayedOpacity()});
    }
}

} // namespace engine
