/*
 * Combines a timed flight that burns what is around her, a single delayed rocket, and a passive
 * that moves her to the sky layer when her health is low. The flight is just the _flying flag:
 * timers set and clear it, update() burns while it is set, and on_mover() changes how she is
 * moved. The passive is separate from it and is driven by the health observer added in init().
 */
#include "battle/heroes/casters/HeroJatgirl.h"

#include "battle/board/GameBoard.h"

using heroes::Ability;
using heroes::AbilityParam;

bool HeroJatgirl::init() {
    if (!HeroCaster::init()) {
        return false;
    }
    addState(kStateFirefly, "firefly", nullptr);
    addEvent(kEventFireflyBegin, "firefly_begin");
    addEvent(kEventFireflyFinish, "firefly_finish");
    healthObserver.add(static_cast<int>(getId()), [this](float current, float maximum) { fly(current, maximum); });
    return true;
}

// She lands when the flight's time is up, counted from the cast; one that would take off later never does.
void HeroJatgirl::playerWannaRun(Ability ability) {
    if (!canCast()) {
        return;
    }
    HeroCaster::playerWannaRun(ability);
    if (ability != Ability::FirstActive) {
        after(param(Ability::SecondActive, AbilityParam::Delay), [this] {
            fireRocketsAtRandom(1, param(Ability::SecondActive, AbilityParam::DamageMultiplier),
                                param(Ability::SecondActive, AbilityParam::Radius));
        });
        return;
    }
    const float delay = param(ability, AbilityParam::Delay);
    const float duration = param(ability, AbilityParam::Duration);
    if (delay >= duration) {
        return;
    }
    // Numbers the flight so that timers of an older cast can be told apart. With a duration of 10,
    // casts at 0 and 8 leave a landing due at 10 that carries number 1 while the counter is 2, so
    // it is ignored and she lands at 18.
    const int flight = ++_flight;
    after(delay, [this, flight] { _flying = flight == _flight; });
    after(duration, [this, flight] {
        if (flight == _flight) {
            _flying = false;
        }
    });
}

void HeroJatgirl::update(float dt) {
    HeroCaster::update(dt);
    if (!_flying || !canCast()) {
        return;
    }
    const float duration = param(Ability::FirstActive, AbilityParam::Duration);
    // The multiplier is divided over the frames of the whole duration, though she burns only after
    // the delay: with a delay of 1 and a duration of 5, about four fifths of it is dealt.
    strikeSector(param(Ability::FirstActive, AbilityParam::Area),
                 param(Ability::FirstActive, AbilityParam::DamageMultiplier) / (duration * kFramesPerSecond), kAllRound,
                 true);
}

void HeroJatgirl::on_mover(engine::Vec2 position, engine::Vec2 direction) {
    // In flight only the position is taken over; the direction is left unused and the base class's
    // handling is skipped.
    if (_flying) {
        Node::setPosition(position);
    } else {
        HeroCaster::on_mover(position, direction);
    }
}

void HeroJatgirl::fly(float current, float maximum) {
    // The maximum is tested before it divides. As this runs from the health observer, the end of
    // the cooldown does not start the passive by itself; the next health notice does.
    if (!_flyReady || maximum <= 0 || current / maximum > param(Ability::UniquePassive, AbilityParam::HealthPercent)) {
        return;
    }
    _flyReady = false;
    push_event(kEventCastBegin);
    runEvent("fly");
    // She is on the immortal layer just for the animation, then on the sky layer, and nothing in
    // this class brings her down from it.
    setUnitLayer(UnitLayer::Immortal);
    after(param(Ability::UniquePassive, AbilityParam::AnimationDuration), [this] {
        setUnitLayer(UnitLayer::Sky);
        push_event(kEventCastFinish);
    });
    after(param(Ability::UniquePassive, AbilityParam::Cooldown), [this] { _flyReady = true; });
}
