#pragma once

#include "engine/input/Listeners.h"
#include "engine/scene/Node.h"
#include "zb/IntrusivePtr.h"

#include <functional>
#include <map>
#include <string>

// The hidden developer console: a menu of text buttons with hot keys, which its host screen fills. A drag from the top
// left corner through the bottom left to the top right shows it, and a drag down the left edge hides it again.
class CheatNode final : public engine::Node {
public:
    using Action = std::function<void()>;

    static constexpr const char* nodeName = "cheats";
    // The z order at which hosts add it.
    static constexpr int kZOrder = 1 << 30;

    // How far the gesture has come, for all consoles of the process. It is never saved.
    enum Phase { kHidden = 0, kBeganHidden = 1, kPassedBottom = 2, kShown = 4, kBeganShown = 5 };
    static inline int _activationPhase = kHidden;

    // On while the console is shown. Some things then behave differently for testers.
    static bool isDeveloperMode() { return _activationPhase >= kShown; }

    ENGINE_CREATE(CheatNode)
    // Fails unless the setting "allowAllDevicesToTest" is on.
    bool init() override;

    // A console that is not activatable only follows the others. Turning it off also ends its hot keys.
    void setActivatable(bool activatable);

    // A button works through its key, so each needs its own. A new row goes above the last button.
    void addButton(const std::string& title, engine::KeyCode key, Action action, bool newRow);

    // Moves the buttons; the console itself stays at the origin.
    void setPosition(engine::Vec2 position) override;
    using Node::setPosition;

private:
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);
    // Advances the gesture, or else drops what there is of it.
    void setNextActivationPhase(bool advance);

    engine::Rect _topLeftCorner;
    engine::Rect _bottomLeftCorner;
    engine::Rect _topRightCorner;
    std::map<engine::KeyCode, Action> _hotKeys;
    IntrusivePtr<engine::Node> _menu;
    IntrusivePtr<engine::Node> _lastButton;
};
