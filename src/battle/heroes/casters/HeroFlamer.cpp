/*
 * Runs a slowing cloud and a self-destruction, both started by the player and carried out after a
 * delay. The cloud's callback looks for creeps in its area, and each one caught is recorded in
 * _slowed with the velocity it had. Every way out of a slow, be it time, death or the hero's
 * leaving, goes through freeCreep(), which gives the velocity back and drops the health observer.
 */
#include "battle/heroes/casters/HeroFlamer.h"

#include "battle/board/GameBoard.h"

using heroes::Ability;
using heroes::AbilityParam;
using heroes::DummyEffect;

// Covers a hero destroyed without leaveBoard(); after a normal leave the list is already empty and
// this does nothing.
HeroFlamer::~HeroFlamer() {
    freeAllCreeps();
}

void HeroFlamer::playerWannaRun(Ability ability) {
    if (!canCast()) {
        return;
    }
    HeroCaster::playerWannaRun(ability);
    if (ability == Ability::FirstActive) {
        after(param(ability, AbilityParam::Delay), [this] { smoke(); });
    } else {
        after(param(Ability::SecondActive, AbilityParam::Delay), [this] { kamikaze(); });
    }
}

void HeroFlamer::smoke() {
    const float area = param(Ability::FirstActive, AbilityParam::Area);
    const float factor = param(Ability::FirstActive, AbilityParam::Extra);
    const float duration = param(Ability::FirstActive, AbilityParam::Duration);
    createDummyWithLifeTime(DummyEffect::Smoke, getPosition(), duration,
                            [this, area, factor, duration](float, IntrusivePtr<Unit>& cloud) {
                                slowCreepsNear(*cloud, area, factor, duration);
                            });
}

void HeroFlamer::slowCreepsNear(const Unit& cloud, float area, float factor, float duration) {
    GameBoard* board = getGameBoard();
    if (!board) {
        return;
    }
    for (const auto& unit : GameBoard::Units(board->getUnits())) {
        // The cloud's callback can meet the same creep again. Without this test a factor of 0.5
        // would take a velocity of 100 to 50 and then 25, and the second record would hold 50 as
        // the creep's own.
        const bool isSlowed = std::ranges::any_of(_slowed, [&](const Slowed& slowed) { return slowed.creep == unit; });
        if (unit->getType() != UnitType::Creep || isSlowed ||
            unit->getPosition().distance(cloud.getPosition()) >= area) {
            continue;
        }
        Mover& mover = unit->getMover();
        _slowed.push_back({unit, mover.getDefaultVelocity()});
        mover.setDefaultVelocity(mover.getDefaultVelocity() * factor);
        // Registered under the hero's id, the same key that freeCreep() removes it by.
        unit->healthObserver.add(static_cast<int>(getId()), [this, creep = unit.get()](float current, float) {
            if (current <= 0) {
                freeCreep(creep);
            }
        });
        // The time counts from when this creep was caught, not from when the cloud was laid: with
        // a duration of 4, one caught at second 3 is slow until second 7. The weak pointer lets
        // the timer outlive the creep.
        after(duration, [this, creep = engine::WeakPtr<Unit>(unit.get())] {
            if (Unit* slowed = creep.get()) {
                freeCreep(slowed);
            }
        });
    }
}

void HeroFlamer::freeCreep(Unit* creep) {
    const auto found = std::ranges::find_if(_slowed, [creep](const Slowed& slowed) { return slowed.creep == creep; });
    if (found == _slowed.end()) {
        return;
    }
    // Copied before the erase, which invalidates the iterator; the copy also holds a reference to
    // the creep until its velocity and observer are dealt with.
    const Slowed slowed = *found;
    _slowed.erase(found);
    slowed.creep->getMover().setDefaultVelocity(slowed.velocity);
    slowed.creep->healthObserver.remove(static_cast<int>(getId()));
}

// Nothing of the flamer stays on the creeps once he has gone.
void HeroFlamer::freeAllCreeps() {
    // Ends because each call erases the record of the creep it is given.
    while (!_slowed.empty()) {
        freeCreep(_slowed.back().creep.get());
    }
}

void HeroFlamer::leaveBoard() {
    freeAllCreeps();
    HeroCaster::leaveBoard();
}

void HeroFlamer::kamikaze() {
    // Asked again because the delay has passed since the cast; a refusal here skips the blast, the
    // fire and his death together.
    if (!canCast()) {
        return;
    }
    const float area = param(Ability::SecondActive, AbilityParam::Area);
    const float multiplier = param(Ability::SecondActive, AbilityParam::Multiplier);
    const float duration = param(Ability::SecondActive, AbilityParam::Duration);
    strikeSector(area, multiplier, kAllRound, true);
    // Spreads the multiplier over the frames of the fire: a rage of 30, a multiplier of 2 and 4
    // seconds at 60 frames a second would give 60 / 240 = 0.25 a frame. A zero duration gives zero
    // instead of a division by it.
    const float rage = duration > 0 ? getRageFactor() * multiplier / (duration * kFramesPerSecond) : 0;
    createDummyWithLifeTime(
        DummyEffect::Smoke, getPosition(), duration,
        [this, area, rage](float, IntrusivePtr<Unit>& fire) { dummyDamage(*fire, area, rage, true); });
    die();
}
