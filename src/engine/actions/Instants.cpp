/*
 * Applies a change to the target, or makes a call, in one update() that ignores progress. Show and
 * Hide build each other as their reverse.
 */
#include "engine/actions/Instants.h"

#include "engine/scene/Node.h"

namespace engine {

IntrusivePtr<Action> Show::reverse() const {
    return make<Hide>();
}

void Show::update(float) {
    getTarget()->setVisible(true);
}

IntrusivePtr<Action> Hide::reverse() const {
    return make<Show>();
}

void Hide::update(float) {
    getTarget()->setVisible(false);
}

void RemoveSelf::update(float) {
    getTarget()->removeFromParent();
}

void Place::update(float) {
    getTarget()->setPosition(_position);
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw.
    if (_function)
        _function();
}

void CallWithTarget::update(float) {
    if (_function)
        _function(getTarget());
}

} // namespace engine
