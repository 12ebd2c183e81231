#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/text/Label.h"

#include <string_view>

namespace engine {

class TextFieldLabel;

// Hears what is about to happen to a text field. An answer of true means "dealt with": the field then does nothing.
class TextFieldDelegate {
public:
    virtual bool onTextFieldAttachWithIME(TextFieldLabel&) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldLabel&) { return false; }
    // Enter arrives as "\n", and closes the keyboard unless it is dealt with.
    virtual bool onTextFieldInsertText(TextFieldLabel&, std::string_view /*text*/) { return false; }
    virtual bool onTextFieldDeleteBackward(TextFieldLabel&, std::string_view /*deleted*/) { return false; }

protected:
    ~TextFieldDelegate() = default;
};

// A label that can be typed into, at its end, and shows a placeholder while it is empty. One field at a time has
// the keyboard; a field gives it up when it leaves the stage.
class TextFieldLabel : public Label {
public:
    ENGINE_CREATE(TextFieldLabel)

    TextFieldLabel();
    ~TextFieldLabel() override;

    using Label::init;
    // The font is a ".ttf" file, a ".fnt" file or a system font.
    bool init(const std::string& placeholder, Size dimensions, TextHAlignment alignment, const std::string& fontName,
              float fontSize);

    // What was typed; never the placeholder.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return _typed; }

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(Color4B color) { _placeholderColor = color; }
    Color4B getPlaceHolderColor() const { return _placeholderColor; }
    // A blinking cursor while the field has the keyboard. On at first.
    void setCursorEnabled(bool enabled) { _cursorEnabled = enabled; }
    bool isCursorEnabled() const { return _cursorEnabled; }

    // Not owned.
    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }

    // Open and close the keyboard. False when a delegate objects.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttachedWithIME() const;

    // What the keyboard does.
    void insertText(std::string_view text);
    void deleteBackward();

    void onExit() override;
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    void releaseKeyboard();
    void restartBlink();

    std::string _typed;
    std::string _placeholder;
    Color4B _placeholderColor{127, 127, 127, 255};
    TextFieldDelegate* _delegate = nullptr;
    ScopedListener _keyListener;
    ScopedListener _textListener;
    bool _cursorEnabled = true;
    bool _cursorLit = true;
};

} // namespace engine
