#pragma once

#include "engine/text/TextFieldLabel.h"
#include "engine/widgets/Widget.h"

namespace engine::ui {

// A text input as a widget. A click on it opens the keyboard; Enter, or a touch anywhere else, closes it. With a
// size, the text wraps in that box and shrinks to stay inside it.
class TextField : public Widget, public TextInterface, private TextFieldDelegate {
public:
    enum class EventType { KeyboardOpened, KeyboardClosed, TextChanged };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE(TextField)

    TextField();
    ~TextField() override;

    void setString(const std::string& text) override;
    const std::string& getString() const override { return _field->getString(); }
    // Of what the player types, in characters. 0, as at first, is no limit.
    void setMaxLength(std::size_t characters) { _maxLength = characters; }

    // A ".ttf" file, a ".fnt" file or a system font.
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setFontColor(Color3B color);
    void setPlaceHolder(const std::string& text);
    void setPlaceHolderColor(Color3B color);
    void setCursorEnabled(bool enabled) { _field->setCursorEnabled(enabled); }
    TextFieldLabel* getLabel() const { return _field.get(); }

    // Hears only of what the player does.
    void setEventCallback(EventCallback callback) { _eventCallback = std::move(callback); }

protected:
    // Kept clear left and right of the text.
    void setPadding(float padding) { _padding = padding; }
    void onSizeChanged() override;

private:
    void onTouch(TouchEventType type, const Touch& touch) override;
    bool onTextFieldAttachWithIME(TextFieldLabel&) override;
    bool onTextFieldDetachWithIME(TextFieldLabel&) override;
    bool onTextFieldInsertText(TextFieldLabel&, std::string_view text) override;
    bool onTextFieldDeleteBackward(TextFieldLabel&, std::string_view deleted) override;
    void followText();
    void notify(EventType type);

    IntrusivePtr<TextFieldLabel> _field;
    std::string _fontName;
    float _fontSize = TextFormat{}.fontSize;
    float _padding = 0;
    std::size_t _maxLength = 0;
    EventCallback _eventCallback;
    ScopedListener _outsideTouches;
};

} // namespace engine::ui
