/*
 * Shows queued messages one at a time in a single layer on the director's overlay.
 * showMessageBox() finds or creates that layer by name and queues the message; the first is built
 * at once, the others when their turn comes. The button, a key or a withdrawal merely sets
 * _closing, and update() then fades the box out, drops the front message and either builds the
 * next or removes the layer. Meanwhile the layer's listeners keep input from the game.
 */
#include "engine/widgets/MessageBox.h"

#include "engine/input/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Button.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

constexpr const char* kNodeName = "messagebox";
constexpr float kGlobalZ = 1e9f;
constexpr int kInputPriority = -1000;
constexpr float kAppearSeconds = 0.15f;

constexpr float kPanelWidth = 620;
constexpr float kPadding = 32;
constexpr float kRim = 6;
constexpr float kInkWidth = 3;
constexpr float kLip = 5;
constexpr float kTitleHeight = 56;
constexpr float kTallestMessage = 420;
constexpr Size kButtonSize{190, 60};
constexpr float kTitleFontSize = 32;
constexpr float kTextFontSize = 26;
constexpr float kButtonFontSize = 30;
constexpr float kOutlineWidth = 2;
// A pressed button shrinks by this share.
constexpr float kPressedZoom = -0.08f;

constexpr Color4B kShadeColor{10, 14, 24, 160};
constexpr Color3B kInkColor{29, 34, 51};
constexpr Color3B kRimColor{20, 176, 170};
constexpr Color3B kPanelColor{255, 243, 214};
constexpr Color3B kButtonColor{255, 132, 25};
constexpr Color3B kButtonLipColor{196, 80, 14};

// A white disc, whose middle stretches to make any box with rounded corners. Having its own picture, the message
// box can speak up even when the game's are missing.
constexpr float kCornerRadius = 18;
// The disc is 36 points across in a square of 38, which leaves a point on each side for its soft
// edge. The stretched middle is the single point between the two margins of 18.5.
constexpr Size kDiscSize{2 * kCornerRadius + 2, 2 * kCornerRadius + 2};
constexpr Rect kDiscMiddle{kCornerRadius + 0.5f, kCornerRadius + 0.5f, 1, 1};

IntrusivePtr<Texture> makeDisc() {
    constexpr float kPixelsPerPoint = 2;
    constexpr int kSide = static_cast<int>(kDiscSize.width * kPixelsPerPoint);
    std::vector<std::uint8_t> coverage;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float distance = Vec2(x + 0.5f, y + 0.5f).distance(Vec2(kSide, kSide) / 2);
            // The edge is a ramp two pixels wide. With a radius of 36 pixels, coverage is full at
            // a distance of 35, half at 36 and none at 37.
            coverage.push_back(255 * std::clamp((kCornerRadius * kPixelsPerPoint - distance) / 2 + 0.5f, 0.f, 1.f));
        }
    }
    auto texture = make<Texture>(kSide, kSide, kDiscSize);
    texture->update(0, 0, Image::fromCoverage(kSide, kSide, coverage.data(), kSide));
    return texture;
}

// Sets the order on each node of the tree in turn, so it has to run after the children have been
// added.
void liftAboveScene(Node& node) {
    node.setGlobalZOrder(kGlobalZ);
    for (const auto& child : node.getChildren()) {
        liftAboveScene(*child);
    }
}

struct Message {
    std::string text;
    std::string title;

    // Text and title must both match for a message to count as a repeat or to be withdrawn.
    bool operator==(const Message&) const = default;
};

// Shows the first of its messages, and leaves after the last.
class MessageBox final : public Layer {
public:
    MessageBox() : _disc(makeDisc()) {
        setName(kNodeName);
        setCascadeOpacityEnabled(true);
        blockInput();
        scheduleUpdate();
    }

    void enqueue(Message message) {
        // A front message that is closing is skipped, so the same text can be queued again while
        // its old box fades out.
        if (std::find(_messages.begin() + (_closing ? 1 : 0), _messages.end(), message) != _messages.end()) {
            return;
        }
        _messages.push_back(std::move(message));
        // With others ahead of it the message just waits; update() builds it when it reaches the
        // front.
        if (_messages.size() == 1) {
            build(_messages.front());
        }
    }

    void withdraw(const Message& message) {
        if (_messages.empty()) {
            return;
        }
        // The shown message stays in the queue until its box has faded, because update() pops the
        // front at that moment.
        if (_messages.front() == message) {
            _closing = true;
            return;
        }
        _messages.erase(std::remove(_messages.begin() + 1, _messages.end(), message), _messages.end());
    }

    // By the frame, since the game's time may be hurried or stopped.
    void update(float) override {
        // Each call moves the presence by a fixed frame, so the box takes 0.15 seconds' worth of
        // frames to come or go. Closed while still appearing, it turns back from where it is.
        _presence = std::clamp(_presence + (_closing ? -1 : 1) * Director::kFrameSeconds / kAppearSeconds, 0.f, 1.f);
        setOpacity(static_cast<std::uint8_t>(kOpaque * _presence));
        // The scale runs from 0.85 to 1 and slows towards the end: at half presence it is already
        // 0.9625.
        setScale(1 - 0.15f * (1 - _presence) * (1 - _presence));
        // The clamp makes the presence reach exactly 0, so the comparison holds. _closing is
        // cleared first, or the next message would close as soon as it was built.
        if (_closing && _presence == 0) {
            _closing = false;
            _messages.pop_front();
            if (_messages.empty()) {
                // The overlay may hold the last reference to the layer, so no member is used after
                // this call.
                removeFromParent();
            } else {
                build(_messages.front());
            }
        }
    }

private:
    void blockInput() {
        auto touches = make<TouchListener>();
        touches->swallowsTouches = true;
        touches->onBegan = [](Touch&) { return true; };
        events().add(touches, this);

        auto mouse = make<MouseListener>();
        mouse->onDown = mouse->onMove = mouse->onScroll = &PassingEvent::stopPropagation;
        _mouseListener = ScopedListener(mouse, kInputPriority);

        auto text = make<TextListener>();
        text->onText = &PassingEvent::stopPropagation;
        _textListener = ScopedListener(text, kInputPriority);

        // The release of a key that went down before the box came does not close it.
        auto keys = make<KeyListener>();
        keys->onPressed = [this](KeyEvent& event) {
            event.stopPropagation();
            _lastKey = event.code;
        };
        keys->onReleased = [this](KeyEvent& event) {
            event.stopPropagation();
            const KeyCode code = event.code;
            // The release must belong to the key pressed last: Enter down, another key down, Enter
            // up does not close the box. The |= keeps a close that was already asked for.
            _closing |=
                code == _lastKey && (code == KeyCode::Back || code == KeyCode::Enter || code == KeyCode::Return);
        };
        _keyListener = ScopedListener(keys, kInputPriority);
    }

    void build(const Message& message) {
        removeAllChildren();
        // The first message is built before any update() has run, and would otherwise be at full
        // opacity until then.
        setOpacity(0);
        const Vec2 middle = getContentSize().center();
        const float textWidth = kPanelWidth - 2 * kPadding;

        // Large enough to cover the screen while the box is still growing.
        auto shade = LayerColor::create(kShadeColor, getContentSize() * 2);
        // Moved back by half the layer, the shade of double size shares its centre. At the
        // smallest scale, 0.85, it still spans 1.7 times the layer.
        shade->setPosition(-middle);
        addChild(shade);

        const float titleHeight = message.title.empty() ? 0 : kTitleHeight;
        auto title = makeText(message.title, kTitleFontSize, {textWidth, titleHeight}, kWhite);
        // A height of 0 lets the label take the height its wrapped text needs. That is then capped
        // at 420, and longer text is shrunk to fit.
        auto text = makeText(message.text, kTextFontSize, {textWidth, 0}, kInkColor);
        const float textHeight = std::min(text->getContentSize().height, kTallestMessage);
        text->setDimensions(textWidth, textHeight);

        // Padding goes above the text, between text and button, and below the button. Text 100
        // high gives a panel of 100 + 60 + 96 = 256.
        const float panelHeight = textHeight + kButtonSize.height + 3 * kPadding;
        // Lowering the panel by half the title keeps the whole box centred. With a title and a
        // panel of 256, the panel reaches from 156 below the middle to 100 above it, the title
        // band to 156 and the rim to 162.
        const Vec2 panelCenter = middle - Vec2(0, titleHeight / 2);
        const float top = panelCenter.y + panelHeight / 2;
        addInkedBox(middle, {kPanelWidth + 2 * kRim, panelHeight + titleHeight + 2 * kRim}, kRimColor);
        addRoundedBox(panelCenter, {kPanelWidth, panelHeight}, kPanelColor);
        title->enableOutline(kInkColor, kOutlineWidth);
        // Centres the title between the panel's top and the outer edge of the rim.
        title->setPosition(middle.x, top + (titleHeight + kRim) / 2);
        addChild(title, 0, "title");
        text->setPosition(middle.x, top - kPadding - textHeight / 2);
        addChild(text, 0, "message");
        addButton({middle.x, top - panelHeight + kPadding + kButtonSize.height / 2});
        liftAboveScene(*this);
    }

    static IntrusivePtr<Label> makeText(const std::string& text, float size, Size box, Color3B color) {
        auto label = Label::createWithSystemFont(text, {}, size);
        label->setDimensions(box.width, box.height);
        label->setHorizontalAlignment(TextHAlignment::Center);
        label->setVerticalAlignment(TextVAlignment::Center);
        label->setOverflow(TextOverflow::Shrink);
        label->setColor(color);
        return label;
    }

    void addInkedBox(Vec2 center, Size size, Color3B color) {
        // The ink shows 3 points at the sides and top but 8 at the bottom: the lip adds 5 to the
        // height, and the centre drops by half of that.
        const Size inked(size.width + 2 * kInkWidth, size.height + 2 * kInkWidth + kLip);
        addRoundedBox(center - Vec2(0, kLip / 2), inked, kInkColor, kCornerRadius + kRim + kInkWidth);
        addRoundedBox(center, size, color, kCornerRadius + kRim);
    }

    void addRoundedBox(Vec2 center, Size size, Color3B color, float radius = kCornerRadius) {
        auto box = Sprite::create(_disc);
        box->setCenterRect(kDiscMiddle);
        // The scale sets the corner radius, and dividing the content size by it keeps the box at
        // the size asked for. A radius of 24 scales by 4/3, so a width of 632 becomes a content
        // width of 474.
        box->setScale(radius / kCornerRadius);
        box->setContentSize(size / box->getScale());
        box->setPosition(center);
        box->setColor(color);
        addChild(box);
    }

    void addButton(Vec2 center) {
        // Added before the button and 5 points lower, this box shows as a darker strip under it.
        addRoundedBox(center - Vec2(0, kLip), kButtonSize, kButtonLipColor);
        auto button = ui::Button::create();
        button->setTitleText("OK");
        button->setTitleFontSize(kButtonFontSize);
        button->getTitleLabel()->enableOutline(kInkColor, kOutlineWidth);
        button->getNormalSprite()->setTexture(_disc);
        button->getNormalSprite()->setColor(kButtonColor);
        button->setCapInsets(kDiscMiddle);
        button->setContentSize(kButtonSize);
        button->setZoomScale(kPressedZoom);
        button->setPosition(center);
        // Only marks the box as closing, so the button is not removed from inside its own
        // callback.
        button->setClickCallback([this](Ref*) { _closing = true; });
        addChild(button, 0, "ok");
    }

    IntrusivePtr<Texture> _disc;
    std::deque<Message> _messages;
    // From 0, gone, to 1, fully shown; opacity and scale both follow from it.
    float _presence = 0;
    // While this is set, the front message is on its way out.
    bool _closing = false;
    KeyCode _lastKey = KeyCode::None;
    ScopedListener _mouseListener;
    ScopedListener _textListener;
    ScopedListener _keyListener;
};

} // namespace

void showMessageBox(const std::string& message, const std::string& title) {
    Node& overlay = director().getOverlay();
    if (!overlay.getChildByName(kNodeName)) {
        overlay.addChild(make<MessageBox>());
    }
    overlay.getChild<MessageBox>(kNodeName)->enqueue({message, title});
}

void withdrawMessageBox(const std::string& message, const std::string& title) {
    if (auto* box = dynamic_cast<MessageBox*>(director().getOverlay().getChildByName(kNodeName))) {
        box->withdraw({message, title});
    }
}

} // namespace engine
