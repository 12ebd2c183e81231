/*
 * Builds a button out of up to three pictures, one for each state, with a caption as a child of
 * each picture. The base class holds the pictures, while _faces keeps their names and captions; a
 * change of picture goes through setImage(), a change of words or font through changeCaption() to
 * buildText(). Captions are built only on pictures that are there, so pictures have to be set
 * before the text. Presses run an event list or else a scale animation, and a click comes from the
 * base class into on_click(), which plays the sound, calls or schedules the callback and then
 * tells the observers.
 */
#include "zb/ui/zbMenuItem.h"

#include "engine/actions/Actions.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Language.h"
#include "zb/xml/Macros.h"
#include "zb/xml/NineScale.h"

namespace {

// Marks the press animation, so that animateImages() can stop the one still running without
// touching other actions of the picture.
constexpr int kPressActionTag = 379422;
constexpr float kPressSeconds = 0.25f;
constexpr float kPressedScale = 0.75f;
// The share of its picture that a caption fills, unless it has a stretch rule of its own.
constexpr float kCaptionShare = 0.8f;
// Indexed by State, so the order has to follow that enum.
constexpr std::array kImageNodeNames{"normal", "selected", "disabled"};

// Set on the button, its pictures and its captions alike, so that a tint or fade of the button
// reaches the words two levels down.
void enableCascading(engine::Node& node) {
    node.setCascadeColorEnabled(true);
    node.setCascadeOpacityEnabled(true);
}

void sliceImage(engine::Sprite& sprite, const std::string& name) {
    xmlLoader::check9Scale(&sprite, name, sprite.getTextureRect());
}

// Resizes the node about its middle, as seen by its children.
void resizeAroundChildren(engine::Node& node, engine::Size size) {
    // From 100x40 to 200x60 the shift is (50, 10): a child at the old middle (50, 20) lands on the
    // new one, (100, 30), and the others keep their distance from it.
    const engine::Vec2 shift = size.center() - node.getContentSize().center();
    node.setContentSize(size);
    for (const auto& child : node.getChildren()) {
        child->setPosition(child->getPosition() + shift);
    }
}

} // namespace

bool zbMenuItem::init() {
    return initWithNormalImage({}, {}, {}, {}, {}, nullptr);
}

bool zbMenuItem::init(const std::string& image, MenuCallback callback) {
    return initWithNormalImage(image, image, {}, {}, {}, std::move(callback));
}

bool zbMenuItem::init(const std::string& normal, const std::string& selected, MenuCallback callback) {
    return initWithNormalImage(normal, selected, normal, {}, {}, std::move(callback));
}

bool zbMenuItem::init(const std::string& normal, const std::string& selected, const std::string& font,
                      const std::string& text, MenuCallback callback) {
    return initWithNormalImage(normal, selected, normal, font, text, std::move(callback));
}

bool zbMenuItem::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                      const std::string& font, const std::string& text, MenuCallback callback) {
    return initWithNormalImage(normal, selected, disabled, font, text, std::move(callback));
}

// The callback is set even when it is null, since that is also what routes clicks to on_click().
// Empty names, fonts and texts equal the initial values of their fields, so their setters return
// at once and a button without words gets no captions.
bool zbMenuItem::initWithNormalImage(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const std::string& font, const std::string& text,
                                     MenuCallback callback) {
    setCallback(std::move(callback));
    NodeExt::init();
    enableCascading(*this);
    setImageNormal(normal);
    setImageSelected(selected);
    setImageDisabled(disabled);
    setFont(font);
    setText(text);
    return true;
}

// Takes the two properties that only this button has, with their macros expanded first; the rest
// go to NodeExt, whose answer is passed on.
bool zbMenuItem::setProperty(const std::string& name, const std::string& value) {
    if (name == "label") {
        setLabelPath(xmlLoader::macros::parse(value));
        return true;
    }
    if (name != "imagesize") {
        return NodeExt::setProperty(name, value);
    }
    setImageSize(strToSize(xmlLoader::macros::parse(value)));
    return true;
}

// Pictures

engine::Node* zbMenuItem::getImage(State state) const {
    // The order of the array has to match State, whose value is the index. An entry is null where
    // the state has no picture.
    return std::array{getNormalImage(), getSelectedImage(), getDisabledImage()}[state];
}

void zbMenuItem::installImage(State state, IntrusivePtr<Node> image) {
    switch (state) {
    case kNormal: return setNormalImage(std::move(image));
    case kSelected: return setSelectedImage(std::move(image));
    case kDisabled: return setDisabledImage(std::move(image));
    }
}

void zbMenuItem::setImage(State state, const std::string& name) {
    if (_faces[state].imageName == name) {
        return;
    }
    _faces[state].imageName = name;

    // The list is copied before the old picture lets its children go, because a caption and
    // anything else placed on it must move to the new picture. Their positions are not adjusted.
    Children carried;
    if (Node* old = getImage(state)) {
        carried = old->getChildren();
        old->removeAllChildren(false);
    }
    const auto sprite = ImageManager::sprite(name);
    if (sprite) {
        sprite->setName(kImageNodeNames[state]);
        if (!_imageSize.isEmpty()) {
            sliceImage(*sprite, name);
            sprite->setContentSize(_imageSize);
        }
        for (const auto& child : carried) {
            sprite->addChild(child);
        }
    }
    installImage(state, sprite);
    locateImages();
}

// The size is stored first because stretchImage() reads it. locateImages() comes last: the resize
// also shifts the pictures that are children of the button, and they have to be centred again.
void zbMenuItem::setImageSize(engine::Size size) {
    _imageSize = size;
    for (const State state : kStates) {
        stretchImage(state);
    }
    resizeAroundChildren(*this, size);
    locateImages();
}

void zbMenuItem::stretchImage(State state) {
    auto* sprite = dynamic_cast<engine::Sprite*>(getImage(state));
    if (!sprite) {
        return;
    }

    if (Text* label = _faces[state].label) {
        // The caption's box keeps its margins.
        Strech rule = label->getStretch();
        // Has to be worked out before the picture is resized below. With a picture going from
        // 100x40 to 200x60, a box of 80x32 becomes 180x52, which leaves 10 at each side and 4
        // above and below, as before.
        rule.size = engine::Size(rule.size.toVec2() + _imageSize.toVec2() - sprite->getContentSize().toVec2());
        strechNode(label, rule);
        label->setStretch(rule);
    }
    sliceImage(*sprite, _faces[state].imageName);
    resizeAroundChildren(*sprite, _imageSize);
}

void zbMenuItem::locateImages() {
    if (!getNormalImage()) {
        return;
    }
    // All pictures share the middle of the normal one, whatever their own sizes: beside a normal
    // picture of 100x40, a selected one of 120x50 also sits at (50, 20). Without a normal picture
    // nothing is moved.
    const engine::Vec2 middle = getNormalImage()->getContentSize().center();
    for (const State state : kStates) {
        if (Node* image = getImage(state)) {
            // A middle anchor also makes the press animation shrink a picture towards its centre
            // instead of a corner.
            image->setAnchorPoint(engine::kAnchorMiddle);
            image->setPosition(middle);
            enableCascading(*image);
        }
    }
}

// Combines the button's position with the size and anchor of the normal picture: at (200, 100), a
// centred picture of 100x40 gives a rectangle from (150, 80). The content size ignores scale, so
// the area does not shrink while the picture is pressed.
engine::Rect zbMenuItem::rect() const {
    const Node& sized = getNormalImage() ? *getNormalImage() : static_cast<const Node&>(*this);
    const engine::Size size = sized.getContentSize();
    const engine::Vec2 anchor = sized.getAnchorPoint();
    return {getPosition() - engine::Vec2(anchor.x * size.width, anchor.y * size.height), size};
}

bool zbMenuItem::hitTest(engine::Vec2 worldPoint) const {
    if (MenuItemImage::hitTest(worldPoint)) {
        return true;
    }
    if (_labelPath.empty()) {
        return false;
    }
    // The path only reads the tree; it leaves this item as it is.
    const engine::Node* label = getNodeByPath(const_cast<zbMenuItem*>(this), _labelPath);
    if (!label || label == this || !label->isVisibleInTree()) {
        return false;
    }
    // The point is taken into the label's own space, where its box starts at the origin.
    return engine::Rect({}, label->getContentSize()).contains(label->convertToNodeSpace(worldPoint));
}

// Captions

template <class T>
void zbMenuItem::changeCaption(T& field, const T& value) {
    if (field != value) {
        field = value;
        buildText();
    }
}

void zbMenuItem::setText(const std::string& text) {
    changeCaption(_text, text);
}

void zbMenuItem::setFont(const std::string& bitmapFont) {
    changeCaption(_bitmapFont, bitmapFont);
}

void zbMenuItem::setTtfFontName(const std::string& file) {
    changeCaption(_ttfFont, file);
}

void zbMenuItem::setSystemFontName(const std::string& name) {
    changeCaption(_systemFont, name);
}

void zbMenuItem::setSystemFontSize(int size) {
    changeCaption(_fontSize, size);
}

// Runs for all states after any change of text or font. An empty text hides the captions but keeps
// them, with their place and stretch rule, for the next text.
void zbMenuItem::buildText() {
    for (const State state : kStates) {
        IntrusivePtr<Text>& label = _faces[state].label;
        if (Node* image = getImage(state)) {
            buildLabel(*image, label);
        }
        if (label) {
            label->setVisible(!_text.empty());
        }
    }
}

// Creates the caption on first use; one handed in through a setLabel method keeps its parent, its
// stretch rule and its position if it has them.
void zbMenuItem::buildLabel(Node& image, IntrusivePtr<Text>& label) {
    if (!label) {
        label = Text::create();
        label->setName("text");
        enableCascading(*label);
    }
    if (!label->getParent()) {
        image.addChild(label);
    }
    if (label->getStretch().mode == Strech::Mode::None) {
        label->setStretch({.mode = Strech::Mode::Min, .size = image.getContentSize() * kCaptionShare});
    }

    // The font goes first and the text last, since setString() fits the caption to its box and
    // must measure it in the final font.
    applyFont(*label);
    label->setString(_text);
    // The origin counts as not placed yet; a caption that stands anywhere else is left there.
    if (label->getPosition() == engine::Vec2()) {
        label->setPosition(image.getContentSize().center());
    }
}

// A system font comes before an outline font, and both need a size of at least 1; the initial -1
// leaves the bitmap font. Text itself swaps that one for a system font when the language demands
// it.
void zbMenuItem::applyFont(Text& label) const {
    const Language& language = Language::shared();
    const bool wantsSystemFont = language.useOnlySystemFont() || !_systemFont.empty();
    if (_fontSize >= 1 && wantsSystemFont) {
        label.setFontSize(_fontSize);
        label.setSystemFontName(language.getUsingSystemFontDefault());
    } else if (_fontSize >= 1 && !_ttfFont.empty()) {
        label.setFontSize(_fontSize);
        label.setTTFFontName(_ttfFont);
    } else if (!_bitmapFont.empty()) {
        label.setBMFontFilePath(_bitmapFont);
    }
}

// Presses and clicks

void zbMenuItem::setCallback(MenuCallback callback) {
    _onClick = std::move(callback);
    MenuItemImage::setCallback([this](engine::Ref* sender) { on_click(sender); });
}

void zbMenuItem::setEnabled(bool enabled) {
    if (enabled != MenuItemImage::isEnabled()) {
        MenuItemImage::setEnabled(enabled);
    }
}

bool zbMenuItem::refuseWhileDisabled() {
    const IntrusivePtr<zbMenuItem> keepAlive(this);
    return runEvent("disabled_tap");
}

// The event list or an observer may drop the last other reference to the button, hence keepAlive.
// The animation plays only if no "selected" list ran.
void zbMenuItem::selected() {
    const IntrusivePtr<zbMenuItem> keepAlive(this);
    MenuItemImage::selected();
    if (!runEvent("selected") && _scaleEffect) {
        animateImages(*engine::make<engine::EaseBackOut>(engine::make<engine::ScaleTo>(kPressSeconds, kPressedScale)));
    }
    observerSelected.pushevent();
}

void zbMenuItem::unselected() {
    const IntrusivePtr<zbMenuItem> keepAlive(this);
    MenuItemImage::unselected();
    if (!runEvent("unselected") && _scaleEffect) {
        animateImages(*engine::make<engine::EaseSineInOut>(engine::make<engine::ScaleTo>(kPressSeconds, 1.f)));
    }
    observerUnselected.pushevent();
}

void zbMenuItem::animateImages(const engine::Action& prototype) {
    for (Node* image : {getNormalImage(), getSelectedImage()}) {
        if (image) {
            // A release within the quarter second of the press would otherwise leave two actions
            // pulling at the same scale. Each picture gets its own clone, as an action runs on one
            // node.
            image->stopActionByTag(kPressActionTag);
            image->runAction(prototype.clone(), kPressActionTag);
        }
    }
}

void zbMenuItem::on_click(engine::Ref* sender) {
    // The callback may close the screen that owns the button.
    const IntrusivePtr<zbMenuItem> keepAlive(this);
    AudioEngine::shared().playEffect(_sound);
    // Without a delay the callback runs before "activated" and the click observers; with one it
    // runs after them.
    if (_delayOnActivate == 0) {
        callBack(sender);
    } else {
        // The callback as it is by then: the screen may have given the button another meanwhile.
        runAction(engine::callAfter(_delayOnActivate, [this, sender] { callBack(sender); }));
    }
    runEvent("activated");
    observerClick.pushevent();
}

void zbMenuItem::callBack(engine::Ref* sender) const {
    // A copy, since the callback may replace itself.
    if (const MenuCallback callback = _onClick) {
        callback(sender);
    }
}
