#pragma once

#include "engine/widgets/MenuItem.h"
#include "zb/NodeExt.h"
#include "zb/ObServer.h"
#include "zb/ui/Text.h"

#include <array>
#include <functional>
#include <string>

// The game's button: a picture for each state (the children "normal", "selected" and "disabled"), each with a
// localised caption (its child "text"), a click sound and a press animation. It runs the event lists "selected",
// "unselected" and "activated"; the first two replace the press animation.
class zbMenuItem : public engine::MenuItemImage, public NodeExt {
public:
    using Observers = ObServer<zbMenuItem, std::function<void()>>;

    ENGINE_CREATE(zbMenuItem)

    // Images are frame keys, files or empty. The font is a bitmap font.
    bool init() override;
    bool init(const std::string& image, MenuCallback callback);
    bool init(const std::string& normal, const std::string& selected, MenuCallback callback);
    bool init(const std::string& normal, const std::string& selected, const std::string& font, const std::string& text,
              MenuCallback callback);
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              const std::string& font, const std::string& text, MenuCallback callback);
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const std::string& font, const std::string& text, MenuCallback callback);

    // The old picture's children move to the new one.
    void setImageNormal(const std::string& name) { setImage(kNormal, name); }
    void setImageSelected(const std::string& name) { setImage(kSelected, name); }
    void setImageDisabled(const std::string& name) { setImage(kDisabled, name); }
    const std::string& getImageNormal() const { return _faces[kNormal].imageName; }
    const std::string& getImageSelected() const { return _faces[kSelected].imageName; }
    const std::string& getImageDisabled() const { return _faces[kDisabled].imageName; }
    // Stretches the pictures, in nine slices where ini/textures.xml lists them. Whatever is on the button keeps its
    // distance from the middle. The layout property "imagesize".
    void setImageSize(engine::Size size);

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setFont(const std::string& bitmapFont);
    void setTtfFontName(const std::string& file);
    // Any name selects the language's own system font.
    void setSystemFontName(const std::string& name);
    // Also the size of the outline font.
    void setSystemFontSize(int size);

    Text* getLabelNormal() const { return _faces[kNormal].label; }
    Text* getLabelSelected() const { return _faces[kSelected].label; }
    Text* getLabelDisabled() const { return _faces[kDisabled].label; }
    void setLabelNormal(IntrusivePtr<Text> label) { _faces[kNormal].label = std::move(label); }
    void setLabelSelected(IntrusivePtr<Text> label) { _faces[kSelected].label = std::move(label); }
    void setLabelDisabled(IntrusivePtr<Text> label) { _faces[kDisabled].label = std::move(label); }

    // Empty for a silent click.
    void setSound(const std::string& sound) { _sound = sound; }
    void setScaleEffect(bool enabled) { _scaleEffect = enabled; }
    // Delays the callback only: the sound, "activated" and the click observers come at once.
    void setDelayOnActivate(float seconds) { _delayOnActivate = seconds; }
    float getDelayOnActivate() const { return _delayOnActivate; }

    void setCallback(MenuCallback callback) override;
    void setEnabled(bool enabled) override;
    // Runs the event list "disabled_tap", where the layout gives one: a grey button that says why it cannot be pressed.
    bool refuseWhileDisabled() override;
    void selected() override;
    void unselected() override;
    engine::Rect rect() const override;
    // Also true on the item's label, so that a click on the words beside a check box or a switch ticks it.
    bool hitTest(engine::Vec2 worldPoint) const override;

    // A path from this item, "../../row/label" for instance; the label is looked up on every touch, so it may come
    // and go. The layout property "label".
    void setLabelPath(std::string path) { _labelPath = std::move(path); }

    using NodeExt::setProperty;
    bool setProperty(const std::string& name, const std::string& value) override;

    Observers observerSelected;
    Observers observerUnselected;
    Observers observerClick;

protected:
    virtual void locateImages();
    virtual void on_click(engine::Ref* sender);

private:
    enum State { kNormal, kSelected, kDisabled };
    static constexpr std::array kStates{kNormal, kSelected, kDisabled};

    struct Face {
        std::string imageName;
        IntrusivePtr<Text> label;
    };

    engine::Node* getImage(State state) const;
    void setImage(State state, const std::string& name);
    void installImage(State state, IntrusivePtr<engine::Node> image);
    void stretchImage(State state);
    template <class T>
    void changeCaption(T& field, const T& value);
    void buildText();
    void buildLabel(engine::Node& image, IntrusivePtr<Text>& label);
    void applyFont(Text& label) const;
    void animateImages(const engine::Action& prototype);
    void callBack(engine::Ref* sender) const;

    std::array<Face, kStates.size()> _faces;
    engine::Size _imageSize; // empty: each picture has its own
    std::string _text;
    std::string _bitmapFont;
    std::string _ttfFont;
    std::string _systemFont;
    int _fontSize = -1;
    std::string _sound = "##sound_button##";
    bool _scaleEffect = true;
    float _delayOnActivate = 0;
    MenuCallback _onClick;
    std::string _labelPath;
};
