#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"
#include "zb/IntrusivePtr.h"

#include <string>
#include <vector>

// Each of these actions changes nothing on a node of the wrong kind.

// Hands a property to the name hook of a NodeExt. The generic setter is not asked: "visible" or "pos" will not do.
class ActionSetProperty final : public engine::Cloneable<ActionSetProperty, engine::InstantAction> {
public:
    ENGINE_CREATE(ActionSetProperty)

    bool init(std::string name, std::string value);

    void update(float progress) override;
    IntrusivePtr<Action> reverse() const override { return clone(); }

private:
    std::string _name;
    std::string _value;
};

// Zooms a Scroller to a scale while steering it by a point of its content.
class ActionGameCamera final : public engine::Cloneable<ActionGameCamera, engine::IntervalAction> {
public:
    ENGINE_CREATE(ActionGameCamera)

    bool init(float duration, float scale, engine::Vec2 point);

    void start(engine::Node* target) override;
    void update(float progress) override;
    // Zooms back to the scale at which the last run started.
    IntrusivePtr<Action> reverse() const override { return create(getDuration(), _fromScale, _point); }

private:
    float _fromScale = 1;
    float _toScale = 1;
    engine::Vec2 _point;
};

// Gives a SpineNode another skeleton, and plays one of its animations once.
class ActionSpineAnimate final : public engine::Cloneable<ActionSpineAnimate, engine::IntervalAction> {
public:
    ENGINE_CREATE(ActionSpineAnimate)

    bool init(std::string skeleton, std::string animation);

    void update(float progress) override;

private:
    std::string _skeleton;
    std::string _animation;
};

// Moves to each point after the first in turn, each leg taking its own length over the speed, wherever the node
// starts from. Null for fewer than two points.
IntrusivePtr<engine::FiniteAction> createRouteAction(const std::vector<engine::Vec2>& points, float speed);
