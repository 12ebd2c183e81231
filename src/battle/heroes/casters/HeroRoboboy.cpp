/*
 * Performs a series of kicks, a leap with a blow at its end, and an automatic shot at flying
 * creeps. The leap and the shot each keep their target in a field while a timer runs, and both
 * finish in hit(), which empties that field and checks the victim again. update() starts the shot
 * whenever _handShotReady is set and canCast() agrees.
 */
#include "battle/heroes/casters/HeroRoboboy.h"

#include "battle/board/GameBoard.h"
#include "engine/actions/Actions.h"

using heroes::Ability;
using heroes::AbilityParam;

bool HeroRoboboy::init() {
    if (!HeroCaster::init()) {
        return false;
    }
    _handShotReady = true;
    return true;
}

void HeroRoboboy::leaveBoard() {
    // Letting go of both targets releases the units and makes a blow still on its timer find
    // nothing to hit.
    _jumpTarget = nullptr;
    _handShotTarget = nullptr;
    HeroCaster::leaveBoard();
}

void HeroRoboboy::playerWannaRun(Ability ability) {
    if (!canCast()) {
        return;
    }
    HeroCaster::playerWannaRun(ability);
    if (ability == Ability::FirstActive) {
        const float step = param(ability, AbilityParam::NextDamageStep);
        const float delay = param(ability, AbilityParam::DamageDelay);
        // All three are scheduled at the cast: a delay of 0.5 and a step of 0.3 put them at 0.5,
        // 0.8 and 1.1.
        after(delay, [this] { kick(); });
        after(delay + step, [this] { kick(); });
        after(delay + 2 * step, [this] { kick(); });
    } else if (ability == Ability::SecondActive) {
        jump();
    }
}

void HeroRoboboy::kick() {
    strikeSector(param(Ability::FirstActive, AbilityParam::AttackRadius),
                 param(Ability::FirstActive, AbilityParam::DamageMultiplier),
                 param(Ability::FirstActive, AbilityParam::SectorAngle), false);
}

void HeroRoboboy::jump() {
    Unit* target = getGameBoard()->findNearestTarget(this);
    if (!target ||
        target->getPosition().distance(getPosition()) >= param(Ability::SecondActive, AbilityParam::AttackRadius)) {
        return;
    }
    _jumpTarget = target;
    const float delay = param(Ability::SecondActive, AbilityParam::DamageDelay);
    // The landing point is where the target stands now. He is not followed if he walks on, yet the
    // blow at the end still goes to him.
    runAction(engine::make<engine::MoveTo>(delay, target->getPosition()));
    after(delay, [this] {
        // The action moved the node and not the mover, so the mover is told the new place;
        // otherwise it would go on from where he leapt.
        getMover().setLocation(getPosition(), false);
        hit(_jumpTarget, param(Ability::SecondActive, AbilityParam::DamageMultiplier));
    });
}

void HeroRoboboy::hit(IntrusivePtr<Unit>& target, float multiplier) {
    // Emptying the field first means that one choice of target gives one blow at most. The local
    // reference keeps the victim alive through the damage.
    const IntrusivePtr<Unit> victim = std::exchange(target, nullptr);
    if (!victim || victim->hasLeftBoard() || !victim->isAlive() || hasLeftBoard()) {
        return;
    }
    const float rage = getRageFactor();
    // The damage is dealt with the hero as its source, so the multiplier is lent to his rage for
    // this one call: 20 with a multiplier of 3 is 60 during the blow and 20 again after it.
    setRageFactor(rage * multiplier);
    victim->applyDamage(this, false, 1);
    setRageFactor(rage);
}

void HeroRoboboy::update(float dt) {
    HeroCaster::update(dt);
    if (_handShotReady && canCast()) {
        handShot();
    }
}

void HeroRoboboy::handShot() {
    const float reach = param(Ability::UniquePassive, AbilityParam::AttackRadius);
    for (const auto& unit : getGameBoard()->getUnits()) {
        // The layer is tested as a bit mask, so a unit whose layer merely includes the sky bit
        // counts too. The first match in the board's order is taken, not the nearest.
        if (unit->getType() == UnitType::Creep &&
            (static_cast<int>(unit->getUnitLayer()) & static_cast<int>(UnitLayer::Sky)) != 0 &&
            unit->getPosition().distance(getPosition()) < reach) {
            _handShotTarget = unit;
            break;
        }
    }
    // With no flyer in reach the shot stays ready and the search is repeated on the next update.
    if (!_handShotTarget) {
        return;
    }
    getMover().setDirection(_handShotTarget->getPosition() - getPosition());
    raise(kEventCastBegin);
    _handShotReady = false;
    runEvent("hand_shot");
    after(param(Ability::UniquePassive, AbilityParam::DamageDelay),
          [this] { hit(_handShotTarget, param(Ability::UniquePassive, AbilityParam::DamageMultiplier)); });
    after(param(Ability::UniquePassive, AbilityParam::Cooldown), [this] { _handShotReady = true; });
    after(param(Ability::UniquePassive, AbilityParam::AnimationDuration), [this] { raise(kEventCastFinish); });
}
