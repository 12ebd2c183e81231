/*
 * Cycles through waiting, aiming and cooling on one _timer, which advance() resets at each change
 * of phase. Aiming searches in each update until it has a target, then counts up to _prepare and
 * makes the holder shoot. Target and marker are kept through cooling, and let go when that ends,
 * when the holder moves during aiming, or when it dies.
 */
#include "battle/units/skills/UnitSniper.h"

#include "zb/xml/XmlLoader.h"

namespace {

constexpr int kAimZOrder = 999;

} // namespace

bool UnitSniper::init(pugi::xml_node element, Unit* holder) {
    _delay = element.attribute("delay").as_float();
    _prepare = element.attribute("prepare").as_float();
    _cooling = element.attribute("colling").as_float();
    _radius = element.attribute("radius").as_float();
    if (const pugi::xml_node aim = element.child("aim")) {
        _aim = xmlLoader::load_node(aim);
    }
    if (const pugi::xml_node action = element.child("aim_action")) {
        _aimAction = xmlLoader::load_action(action);
    }
    _effect.load(element.child("effects"));
    return UnitSkill::init(element, holder);
}

void UnitSniper::update(float dt, Unit* holder) {
    switch (_phase) {
    case Phase::Waiting:
        _timer += dt;
        advance(_delay, Phase::Aiming);
        break;
    case Phase::Aiming: aim(dt, *holder); break;
    case Phase::Cooling:
        _timer += dt;
        if (advance(_cooling, Phase::Waiting)) {
            releaseTarget();
        }
        break;
    }
}

bool UnitSniper::advance(float duration, Phase next) {
    if (_timer < duration) {
        return false;
    }
    _timer = 0;
    _phase = next;
    return true;
}

void UnitSniper::aim(float dt, Unit& holder) {
    if (holder.isInState(UnitState::Move)) {
        // Holding on would keep the holder busy, and so in "move", for ever.
        releaseTarget();
        return;
    }
    if (_target) {
        _timer += dt;
    } else {
        captureTarget();
    }
    // The update that captures a target adds no time. With a _prepare of 0 the phase can end with
    // nothing found, hence the check of _target.
    if (advance(_prepare, Phase::Cooling) && _target) {
        holder.forceShoot(_target, _effect);
    }
}

void UnitSniper::captureTarget() {
    for (Unit* unit : getUnitsAround(_radius)) {
        if (unit != getHolder() && unit->getType() == UnitType::Creep) {
            // The loop runs on after a match, so the last creep in the list is taken.
            _target = unit;
        }
    }
    if (_target && _aim) {
        // One marker node serves each target in turn, so it leaves its old parent first.
        _aim->removeFromParent();
        _target->addChild(_aim, kAimZOrder);
        if (_aimAction) {
            // Running a clone leaves _aimAction unused for the next target.
            _aim->runAction(_aimAction->clone());
        }
    }
}

void UnitSniper::releaseTarget() {
    if (_aim) {
        _aim->removeFromParent();
    }
    _target = nullptr;
}
