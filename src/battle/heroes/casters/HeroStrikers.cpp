/*
 * Holds heroes whose active abilities are delayed sector strikes and whose passive is a short
 * immortality at low health. The sector striker reads its strikes and shield through readStrike()
 * and readShield() once in init(), and then casts from those stored values. HeroBear fills the
 * same structures from other parameters, and the sniper just sets a property on its effect.
 */
#include "battle/heroes/casters/HeroStrikers.h"

using heroes::Ability;
using heroes::AbilityParam;

namespace {

constexpr float kSniperDelay = 0.1f;

} // namespace

bool HeroSectorStriker::init() {
    if (!HeroCaster::init()) {
        return false;
    }
    // Stored once, so a parameter that changes after init() does not reach the strikes or the
    // shield. The observer is added last because immortal() needs the shield's threshold.
    _first = readStrike(Ability::FirstActive);
    _second = readStrike(Ability::SecondActive);
    _shield = readShield();
    healthObserver.add(static_cast<int>(getId()), [this](float current, float maximum) { immortal(current, maximum); });
    return true;
}

HeroSectorStriker::Strike HeroSectorStriker::readStrike(Ability ability) const {
    return {.delay = param(ability, AbilityParam::Delay),
            .radius = param(ability, AbilityParam::Radius),
            .angle = param(ability, AbilityParam::SectorAngle),
            .multiplier = param(ability, AbilityParam::Multiplier),
            .critical = true};
}

HeroSectorStriker::Shield HeroSectorStriker::readShield() const {
    return {.threshold = param(Ability::UniquePassive, AbilityParam::Extra),
            .duration = param(Ability::UniquePassive, AbilityParam::Duration),
            .cooldown = param(Ability::UniquePassive, AbilityParam::Cooldown)};
}

void HeroSectorStriker::playerWannaRun(Ability ability) {
    if (!canCast()) {
        return;
    }
    HeroCaster::playerWannaRun(ability);
    // An ability that startsSecond() turns down still goes through the base class's cast, but no
    // strike follows.
    if (ability != Ability::FirstActive && !startsSecond(ability)) {
        return;
    }
    const Strike strike = ability == Ability::FirstActive ? _first : _second;
    // The strike is captured by value, so the timer holds its own copy.
    after(strike.delay,
          [this, strike] { strikeSector(strike.radius, strike.multiplier, strike.angle, strike.critical); });
}

void HeroSectorStriker::immortal(float current, float maximum) {
    // The threshold is a fraction of the maximum: at 0.3 and a maximum of 200, the shield starts
    // at 60 health or less.
    if (!_passiveReady || maximum <= 0 || current / maximum > _shield.threshold) {
        return;
    }
    _passiveReady = false;
    setUnitLayer(UnitLayer::Immortal);
    // Both timers start together, so the cooldown includes the shield's time: 5 seconds of shield
    // and a cooldown of 20 leave 15 without it. Afterwards he is put on the earth layer, whichever
    // layer he was on before.
    after(_shield.duration, [this] { setUnitLayer(UnitLayer::Earth); });
    after(_shield.cooldown, [this] { _passiveReady = true; });
}

// Differs from the sector striker's reading in its parameter names and in that these strikes are
// not critical.
HeroSectorStriker::Strike HeroBear::readStrike(Ability ability) const {
    return {.delay = param(ability, AbilityParam::DamageDelay),
            .radius = param(ability, AbilityParam::AttackRadius),
            .angle = param(ability, AbilityParam::SectorAngle),
            .multiplier = param(ability, AbilityParam::DamageMultiplier),
            .critical = false};
}

HeroSectorStriker::Shield HeroBear::readShield() const {
    return {.threshold = param(Ability::UniquePassive, AbilityParam::HealthPercent),
            .duration = param(Ability::UniquePassive, AbilityParam::Duration),
            .cooldown = param(Ability::UniquePassive, AbilityParam::Cooldown)};
}

bool HeroSniper::init() {
    if (!HeroCaster::init()) {
        return false;
    }
    // Set by a timer and not within init(), so the effect goes without this value for the first
    // 0.1 seconds.
    after(kSniperDelay, [this] { getEffect().setProperty("dexterity", "1"); });
    return true;
}
