/*
 * Drives a caster with two abilities started by the player and a bite that starts itself. A player
 * cast passes canCast(), goes through the base class, and then either strikes over time at once or
 * schedules rockets. update() tries the bite on each tick while _biteReady is set and canCast()
 * allows it, so the flag is what spaces the bites out.
 */
#include "battle/heroes/casters/HeroDino.h"

#include "battle/board/GameBoard.h"

using heroes::Ability;
using heroes::AbilityParam;
using heroes::DummyEffect;

namespace {

constexpr int kRockets = 2;

} // namespace

bool HeroDino::init() {
    if (!HeroCaster::init()) {
        return false;
    }
    _biteReady = true;
    return true;
}

void HeroDino::playerWannaRun(Ability ability) {
    if (!canCast()) {
        return;
    }
    HeroCaster::playerWannaRun(ability);
    if (ability == Ability::FirstActive) {
        tickedStrike(param(ability, AbilityParam::AttackRadius), param(ability, AbilityParam::DamageMultiplier),
                     param(ability, AbilityParam::SectorAngle), param(ability, AbilityParam::DamageDelay),
                     param(ability, AbilityParam::DamageDuration));
    } else {
        // Every ability other than FirstActive ends here. The multiplier and radius are read when
        // the delay runs out, not at the cast.
        after(param(Ability::SecondActive, AbilityParam::Delay), [this] {
            fireRocketsAtRandom(kRockets, param(Ability::SecondActive, AbilityParam::DamageMultiplier),
                                param(Ability::SecondActive, AbilityParam::AttackRadius));
        });
    }
}

void HeroDino::update(float dt) {
    HeroCaster::update(dt);
    if (_biteReady && canCast()) {
        bite();
    }
}

void HeroDino::bite() {
    const float radius = getRadius();
    // The search takes the hero himself, so his radius is swapped for the bite's reach and put
    // back before the early return; otherwise a failed search would leave him with the wrong
    // radius.
    setRadius(param(Ability::UniquePassive, AbilityParam::AttackRadius));
    const Unit* target = getGameBoard()->findRandomTarget(this);
    setRadius(radius);
    if (!target) {
        return;
    }
    raise(kEventCastBegin);
    runEvent("bite");
    after(param(Ability::UniquePassive, AbilityParam::AnimationDuration), [this] { raise(kEventCastFinish); });
    // Cleared only once a target is found, so a search that finds nothing costs no cooldown and is
    // repeated on the next update.
    _biteReady = false;
    after(param(Ability::UniquePassive, AbilityParam::Cooldown), [this] { _biteReady = true; });
    tickedStrike(param(Ability::UniquePassive, AbilityParam::AttackRadius),
                 param(Ability::UniquePassive, AbilityParam::DamageMultiplier),
                 param(Ability::UniquePassive, AbilityParam::SectorAngle),
                 param(Ability::UniquePassive, AbilityParam::DamageDelay),
                 param(Ability::UniquePassive, AbilityParam::DamageDuration));
}
