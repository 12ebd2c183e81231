/*
 * Actions that work on the framework's own node kinds, and a builder for routes. init() only
 * stores the parameters; the target is cast to the kind needed when the action starts or updates,
 * so a node of another kind is left as it is. The route builder needs no class of its own, as it
 * chains engine moves into a sequence.
 */
#include "zb/actions/NodeActions.h"

#include "engine/actions/Actions.h"
#include "engine/base/Diagnostics.h"
#include "zb/NodeExt.h"
#include "zb/ui/Scroller.h"
#include "zb/ui/SpineNode.h"

#include <cmath>

using engine::Vec2;

bool ActionSetProperty::init(std::string name, std::string value) {
    _name = std::move(name);
    _value = std::move(value);
    return true;
}

void ActionSetProperty::update(float) {
    auto* target = dynamic_cast<NodeExt*>(getTarget());
    if (!target || !target->setProperty(_name, _value)) {
        // A target that is no NodeExt and a property that the node refuses are reported alike.
        engine::reportMissing(engine::Missing::Property, _name);
    }
}

bool ActionGameCamera::init(float duration, float scale, Vec2 point) {
    setDuration(duration);
    _toScale = scale;
    _point = point;
    return true;
}

void ActionGameCamera::start(engine::Node* target) {
    IntervalAction::start(target);
    // Read at each start, so a repeated run zooms from the scale the node has by then, and
    // reverse() knows where to return.
    if (dynamic_cast<Scroller*>(target)) {
        _fromScale = target->getScale();
    }
}

void ActionGameCamera::update(float progress) {
    auto* scroller = dynamic_cast<Scroller*>(getTarget());
    if (!scroller) {
        return;
    }
    // The scale goes first, because the lines below read the scroll position and the scale after
    // this call.
    scroller->setScroll(std::lerp(_fromScale, _toScale, progress), _point);
    const Vec2 focus = _point + (_point - scroller->getScrollPosition()) * progress;
    scroller->setScrollPosition(scroller->getContentSize().center() - focus * scroller->getScale());
}

bool ActionSpineAnimate::init(std::string skeleton, std::string animation) {
    _skeleton = std::move(skeleton);
    _animation = std::move(animation);
    return true;
}

void ActionSpineAnimate::update(float) {
    if (auto* spine = dynamic_cast<SpineNode*>(getTarget())) {
        spine->setProperty("spineSkeleton", _skeleton);
        spine->play(0, _animation, false);
    }
}

IntrusivePtr<engine::FiniteAction> createRouteAction(const std::vector<Vec2>& points, float speed) {
    if (points.size() < 2) {
        return nullptr;
    }
    engine::FiniteActions legs;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // From (0, 0) to (30, 40) at speed 100 the leg is 50 long and takes 0.5 seconds.
        legs.push_back(engine::make<engine::MoveTo>(points[i].distance(points[i - 1]) / speed, points[i]));
    }
    return engine::make<engine::Sequence>(legs);
}
