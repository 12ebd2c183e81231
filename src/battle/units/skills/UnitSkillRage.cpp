/*
 * Runs a two-phase clock: a rage starts after _frequence and ends after _duration, and _timer
 * restarts at each switch, so a full cycle takes both times. Starting scales the speed and
 * strengths of nearby units in place and notes their old values in _enraged. Ending, by time or by
 * the holder's death, walks that list to undo the scaling.
 */
#include "battle/units/skills/UnitSkillRage.h"

#include "battle/units/Chance.h"

namespace {

constexpr std::size_t kBattleCries = 3;

// The numbers of a sheet that a rage scales.
template <class Sheet>
auto getStrengths(Sheet& sheet) {
    // The order matters: calm() pairs entry i of the live sheet with entry i of the saved one.
    // Both enrage() and calm() use this list, so a field added here is scaled and undone alike.
    return std::array{&sheet.damageMin,      &sheet.damageMax,     &sheet.fire.rateMin,    &sheet.fire.rateMax,
                      &sheet.ice.rateMin,    &sheet.ice.rateMax,   &sheet.electro.rateMin, &sheet.electro.rateMax,
                      &sheet.poison.rateMin, &sheet.poison.rateMax};
}

// Dividing lets rages overlap and end in any order. A rate of 0 cannot be divided out: there the old value comes back,
// unless that was the 0 of another such rage.
float undo(float value, float rate, float before) {
    // A velocity of 40 under rages of 1.5 and 2 becomes 120; when the first ends, 120 / 1.5 leaves
    // 80, and the second then brings back 40.
    if (rate != 0) {
        return value / rate;
    }
    return before != 0 ? before : value;
}

} // namespace

bool UnitSkillRage::init(pugi::xml_node element, Unit* holder) {
    _radius = element.attribute("radius").as_float();
    _frequence = element.attribute("frequence").as_float();
    _duration = element.attribute("duration").as_float();
    _rageRate = element.attribute("rageRate").as_float();
    _velocityRate = element.attribute("velocityRate").as_float();
    _maxTargets = static_cast<int>(element.attribute("maxtargets").as_float());
    return UnitSkill::init(element, holder);
}

void UnitSkillRage::update(float dt, Unit* holder) {
    _timer += dt;
    if (!_isActive && _timer > _frequence) {
        _timer = 0;
        execute(*holder);
    } else if (_isActive && _timer >= _duration) {
        _timer = 0;
        stop();
    }
}

void UnitSkillRage::execute(Unit& holder) {
    _isActive = true;
    for (Unit* unit : getUnitsAround(_radius)) {
        if (std::ssize(_enraged) > _maxTargets) {
            break;
        }
        if (unit->getType() == holder.getType()) {
            enrage(*unit);
        }
    }
    holder.runEvent("on_rage_initiator");
    holder.runEvent("on_rage_initiator_rand" + std::to_string(chance::index(kBattleCries)));
}

void UnitSkillRage::stop() {
    _isActive = false;
    // The member list is emptied before the first unit is calmed, so a later stop(), as on the
    // holder's death, undoes nothing twice.
    for (const Enraged& enraged : std::exchange(_enraged, {})) {
        // The list holds weak pointers and keeps no unit alive, so one may be gone by now.
        if (const auto unit = enraged.unit.lock(); unit && !unit->hasLeftBoard()) {
            calm(*unit, enraged);
        }
    }
}

void UnitSkillRage::enrage(Unit& unit) {
    Mover& mover = unit.getMover();
    // Must come before the scaling below: undo() falls back on these values when a rate is 0.
    _enraged.push_back({&unit, mover.getDefaultVelocity(), unit.getEffect().positive});
    mover.setDefaultVelocity(mover.getDefaultVelocity() * _velocityRate);
    for (float* strength : getStrengths(unit.getEffect().positive)) {
        *strength *= _rageRate;
    }
    unit.runEvent("on_rage");
}

void UnitSkillRage::calm(Unit& unit, const Enraged& before) const {
    Mover& mover = unit.getMover();
    mover.setDefaultVelocity(undo(mover.getDefaultVelocity(), _velocityRate, before.velocity));
    const auto strengths = getStrengths(unit.getEffect().positive);
    const auto oldStrengths = getStrengths(before.sheet);
    for (std::size_t i = 0; i < strengths.size(); ++i) {
        *strengths[i] = undo(*strengths[i], _rageRate, *oldStrengths[i]);
    }
    if (!unit.isInState(UnitState::Death)) {
        unit.runEvent("on_rage_stop");
    }
}
