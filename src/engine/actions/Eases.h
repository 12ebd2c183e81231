#pragma once

#include "engine/actions/Easing.h"
#include "engine/actions/InnerAction.h"

namespace engine {

// Runs an action in its own time, at a pace bent by a curve. The reverse retraces it exactly.
class Ease : public Cloneable<Ease, IntervalAction> {
public:
    Ease(IntrusivePtr<FiniteAction> inner, Easing easing);

    IntrusivePtr<Action> reverse() const override;
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    InnerAction _inner;
    Easing _easing;
};

// Gives each curve a name of its own: make<EaseBackOut>(move), make<EaseInOut>(move, 2.f).
template <Easing::Kind kKind>
class NamedEase final : public Cloneable<NamedEase<kKind>, Ease> {
public:
    // `rate` is the exponent of EaseIn, EaseOut and EaseInOut.
    explicit NamedEase(IntrusivePtr<FiniteAction> inner, float rate = 2)
        : Cloneable<NamedEase, Ease>(std::move(inner), Easing(kKind, rate)) {}
};

using EaseIn = NamedEase<Easing::Kind::PowerIn>;
using EaseOut = NamedEase<Easing::Kind::PowerOut>;
using EaseInOut = NamedEase<Easing::Kind::PowerInOut>;
using EaseSineIn = NamedEase<Easing::Kind::SineIn>;
using EaseSineOut = NamedEase<Easing::Kind::SineOut>;
using EaseSineInOut = NamedEase<Easing::Kind::SineInOut>;
using EaseBackIn = NamedEase<Easing::Kind::BackIn>;
using EaseBackOut = NamedEase<Easing::Kind::BackOut>;
using EaseBackInOut = NamedEase<Easing::Kind::BackInOut>;
using EaseBounceIn = NamedEase<Easing::Kind::BounceIn>;
using EaseBounceOut = NamedEase<Easing::Kind::BounceOut>;
using EaseBounceInOut = NamedEase<Easing::Kind::BounceInOut>;

// The inner action's progress runs from p0 to p3, drawn towards p1 and then p2.
class EaseBezier final : public Cloneable<EaseBezier, Ease> {
public:
    EaseBezier(IntrusivePtr<FiniteAction> inner, float p0, float p1, float p2, float p3)
        : Cloneable<EaseBezier, Ease>(std::move(inner), Easing::polynomial(p0, p1, p2, p3)) {}
};

} // namespace engine
