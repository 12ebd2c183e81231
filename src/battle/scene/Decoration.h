#pragma once

#include "zb/nodes/SpriteExt.h"

#include <string>

// A piece of scenery that a level file sets on the map, with an action of its own if it is to move.
class Decoration final : public SpriteExt {
public:
    ENGINE_CREATE(Decoration)

    using SpriteExt::getAction;
    const IntrusivePtr<engine::Action>& getAction() const { return _action; }
    // Keeps the action, and runs a copy.
    void setAction(IntrusivePtr<engine::Action> action) {
        _action = std::move(action);
        if (_action) {
            runAction(_action->clone());
        }
    }

    // These two are as the level file gave them.
    const std::string& getActionDescription() const { return _actionDescription; }
    void setActionDescription(std::string text) { _actionDescription = std::move(text); }
    engine::Vec2 getStartPosition() const { return _startPosition; }
    void setStartPosition(engine::Vec2 position) { _startPosition = position; }

private:
    IntrusivePtr<engine::Action> _action;
    std::string _actionDescription;
    engine::Vec2 _startPosition;
};
