#include "engine/actions/Action.h"

namespace engine {

void IntervalAction::start(Node* target) {
    FiniteAction::start(target);
    _elapsed = 0;
    _done = false;
}

void IntervalAction::step(float dt) {
    // Frame times that should add up to the duration may fall a hair short of it.
    constexpr float kTimeSlack = 1e-4f;
    _elapsed += dt;
    _done = _elapsed + kTimeSlack >= getDuration();
    update(_done ? 1 : _elapsed / getDuration());
}

} // namespace engine
