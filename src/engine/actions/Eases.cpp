/*
 * Bends progress by a curve before handing it to an inner action of the same duration.
 */
#include "engine/actions/Eases.h"

namespace engine {

Ease::Ease(IntrusivePtr<FiniteAction> inner, Easing easing) : _inner(std::move(inner)), _easing(easing) {
    setDuration(_inner.getDuration());
}

IntrusivePtr<Action> Ease::reverse() const {
    const auto reversed = _inner.reverse();
    // The reversed action runs from the far end, so the curve has to be mirrored with it.
    return reversed ? make<Ease>(reversed, _easing.reversed()) : nullptr;
}

void Ease::start(Node* target) {
    stop();
    IntervalAction::start(target);
}

void Ease::update(float progress) {
    (void)_inner.update(getTarget(), _easing(progress));
}

void Ease::stop() {
    _inner.stop();
    IntervalAction::stop();
}

} // namespace engine
