/*
 * Places two kinds of damaging dummy on the board, each after a delay from the cast: rays at a
 * random target's position and a pool in front of the hero. Both work out their damage per frame
 * when they are created and hand it to the dummy's callback. The rays also run on _damageDelay and
 * _damageStop, members of the hero, so that state lives outside the dummy.
 */
#include "battle/heroes/casters/HeroSpacemarine.h"

#include "battle/board/GameBoard.h"

using heroes::Ability;
using heroes::AbilityParam;
using heroes::DummyEffect;

namespace {

constexpr float kWholeMap = 99999;

} // namespace

void HeroSpacemarine::playerWannaRun(Ability ability) {
    if (!canCast()) {
        return;
    }
    HeroCaster::playerWannaRun(ability);
    if (ability == Ability::FirstActive) {
        after(param(ability, AbilityParam::AnimationDuration), [this] { rays(); });
    } else {
        after(param(Ability::SecondActive, AbilityParam::Delay), [this] { plasma(); });
    }
}

void HeroSpacemarine::rays() {
    GameBoard* board = getGameBoard();
    if (!board || hasLeftBoard()) {
        return;
    }
    // Set before the search, so even a cast that finds no target restarts the clock of rays
    // already burning.
    _damageDelay = param(Ability::FirstActive, AbilityParam::DamageDelay);
    _damageStop = param(Ability::FirstActive, AbilityParam::DamageStop);
    // Widens his own sector to the whole map for this one search; the old settings return before
    // the result is tested, so the early return keeps them too.
    bySectorSettings(kWholeMap, 1, kAllRound);
    const Unit* target = board->findRandomTarget(this);
    bySectorSettingsToPreviousValues();
    if (!target) {
        return;
    }
    const float area = param(Ability::FirstActive, AbilityParam::Area);
    // The multiplier is per second here: a rage of 30 and a multiplier of 2 at 60 frames a second
    // would make 1 a frame.
    const float rage = getRageFactor() * param(Ability::FirstActive, AbilityParam::DamageMultiplier) / kFramesPerSecond;
    createDummyWithLifeTime(DummyEffect::SpaceRay, target->getPosition(),
                            param(Ability::FirstActive, AbilityParam::EffectLifeTime),
                            [this, area, rage](float dt, IntrusivePtr<Unit>& ray) {
                                // Waits out the delay, then burns until the stop time is used up.
                                // With a delay of 1, a stop of 2 and steps of 0.5, the first two
                                // calls do nothing, the next four do damage, and the rest return
                                // early.
                                _damageDelay -= dt;
                                if (_damageDelay >= 0 || _damageStop <= 0) {
                                    return;
                                }
                                _damageStop -= dt;
                                dummyDamage(*ray, area, rage, true);
                            });
}

void HeroSpacemarine::plasma() {
    if (!getGameBoard() || hasLeftBoard()) {
        return;
    }
    const float area = param(Ability::SecondActive, AbilityParam::Area);
    const float rage =
        getRageFactor() * param(Ability::SecondActive, AbilityParam::DamageMultiplier) / kFramesPerSecond;
    // The point is taken from his position and direction after the delay, not at the cast, and the
    // pool stays there when he moves or turns.
    const engine::Vec2 point =
        getPosition() + getMover().getDirection() * param(Ability::SecondActive, AbilityParam::Distance);
    createDummyWithLifeTime(
        DummyEffect::Lava, point, param(Ability::SecondActive, AbilityParam::Duration),
        [this, area, rage](float, IntrusivePtr<Unit>& pool) { dummyDamage(*pool, area, rage, false); });
}
