/*
 * Recognises the corner gesture, shows or hides the console's menu, and runs the actions bound to
 * its keys. Touches move a phase that all consoles share, and setNextActivationPhase() then brings
 * this console's menu and the frame statistics into line with it. Buttons and hot keys meet in
 * onKeyReleased(), which runs nothing while developer mode is off. init() listens for keys alone;
 * the gesture needs setActivatable(true) as well.
 */
#include "devtools/CheatNode.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/widgets/FrameStats.h"
#include "engine/widgets/Menu.h"
#include "zb/Config.h"
#include "zb/ui/MenuItemTextBG.h"

namespace {

constexpr float kCornerSide = 128;
constexpr engine::Vec2 kMenuPosition(0, 150);
constexpr float kButtonScale = 1.75f;
constexpr float kButtonGap = 10;
constexpr engine::Color4F kButtonColor{1, 1, 1, 0.5f};

// Showing goes 0, 1, 2, 4 and hiding goes 4, 5, 0. The value 3 is skipped, because
// isDeveloperMode() takes everything from kShown up as shown.
int phaseAfter(int phase) {
    switch (phase) {
    case CheatNode::kPassedBottom: return CheatNode::kShown;
    case CheatNode::kBeganShown: return CheatNode::kHidden;
    default: return phase + 1;
    }
}

} // namespace

bool CheatNode::init() {
    if (!Config::shared().get<bool>("allowAllDevicesToTest") || !Node::init()) {
        return false;
    }
    setName(nodeName);

    const engine::Size screen = engine::director().getDesignSize();
    const engine::Size corner(kCornerSide, kCornerSide);
    // The origin is at the bottom left, so on a screen 768 high the top corners start at y = 640.
    _topLeftCorner = {{0, screen.height - kCornerSide}, corner};
    _bottomLeftCorner = {{}, corner};
    _topRightCorner = {screen.toVec2() - corner.toVec2(), corner};

    _menu = engine::Menu::create();
    _menu->setName("menu");
    _menu->setPosition(kMenuPosition);
    addChild(_menu);

    const auto keys = engine::make<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyEvent& event) { onKeyReleased(event.code); };
    engine::events().add(keys, this);

    // Advances nothing, but takes over the shared phase: a console created while another is shown
    // starts out visible.
    setNextActivationPhase(false);
    return true;
}

void CheatNode::setActivatable(bool activatable) {
    if (!activatable) {
        engine::events().removeAll(this);
        return;
    }
    const auto touches = engine::make<engine::TouchListener>();
    touches->onBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    touches->onMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
    touches->onEnded = touches->onCancelled = [this](engine::Touch& touch) { onTouchEnded(touch); };
    engine::events().add(touches, this);
}

// A key that is already bound keeps its first action, since emplace() does not overwrite, and a
// second button for it would run that one.
void CheatNode::addButton(const std::string& title, engine::KeyCode key, Action action, bool newRow) {
    _hotKeys.emplace(key, std::move(action));

    const engine::Rect last = _lastButton ? _lastButton->getBoundingBox() : engine::Rect();
    _lastButton =
        MenuItemTextBG::create(title, kButtonColor, engine::kBlack, [this, key](engine::Ref*) { onKeyReleased(key); });
    _lastButton->setName(title);
    _lastButton->setScale(kButtonScale);
    _lastButton->setAnchorPoint({});
    // If the last button spans x 10 to 110 and y 0 to 40, the next goes to (120, 0), or to (10,
    // 50) in a new row. For the first button the last rectangle is empty.
    _lastButton->setPosition(newRow ? engine::Vec2(kButtonGap, last.maxY() + kButtonGap)
                                    : engine::Vec2(last.maxX() + kButtonGap, last.minY()));
    _menu->addChild(_lastButton);
}

void CheatNode::setPosition(engine::Vec2 position) {
    _menu->setPosition(position);
}

bool CheatNode::onTouchBegan(const engine::Touch& touch) {
    // Drops what an unfinished gesture left behind, so that each touch starts from plain shown or
    // hidden.
    setNextActivationPhase(false);
    const bool startsGesture = _topLeftCorner.contains(touch.getLocation());
    if (startsGesture) {
        setNextActivationPhase(true);
    }
    return startsGesture;
}

void CheatNode::onTouchMoved(const engine::Touch& touch) {
    // Reaching the corner changes the phase to kPassedBottom or kHidden, so further moves inside
    // it do not advance it again.
    const bool justBegan = _activationPhase == kBeganHidden || _activationPhase == kBeganShown;
    if (justBegan && _bottomLeftCorner.contains(touch.getLocation())) {
        setNextActivationPhase(true);
    }
}

void CheatNode::onTouchEnded(const engine::Touch& touch) {
    // After the bottom corner, a release at the top right turns phase 2 into kShown, and one
    // elsewhere falls back to kHidden.
    setNextActivationPhase(_topRightCorner.contains(touch.getLocation()));
}

void CheatNode::onKeyReleased(engine::KeyCode key) {
    const auto binding = _hotKeys.find(key);
    if (isDeveloperMode() && binding != _hotKeys.end() && binding->second) {
        // The action may close the screen that owns this console.
        const IntrusivePtr<CheatNode> keepAlive(this);
        binding->second();
    }
}

void CheatNode::setNextActivationPhase(bool advance) {
    if (advance) {
        _activationPhase = phaseAfter(_activationPhase);
    } else {
        _activationPhase = isDeveloperMode() ? kShown : kHidden;
    }
    _menu->setVisible(isDeveloperMode());
    engine::setFrameStatsVisible(isDeveloperMode());
}
