/*
 * Drives the badges and the damage number along two separate paths. refresh() passes the unit to
 * both sets of badges, while the scheduled update() adds up damage over time and shows it through
 * the label. onLoaded() must come before setUnit(), which refreshes badges that have to be bound
 * by then. The unit is held weakly, so both paths do nothing once it is gone.
 */
#include "battle/units/effects/UnitVisualEffects.h"

#include "battle/units/Unit.h"

#include <algorithm>

namespace {

constexpr float kIconsAboveHealthBar = 20;

} // namespace

bool UnitVisualEffects::init() {
    scheduleUpdate();
    return NodeExt_::init();
}

bool UnitVisualEffects::setProperty(const std::string& name, const std::string& value) {
    if (name == "icons_maxline") {
        _iconsPerRow = strToInt(value);
    } else if (name == "icons_grid") {
        _iconsGrid = strToPoint(value);
    } else if (name == "pos_icons") {
        _iconsPosition = strToPoint(value);
    } else if (name == "pos_animations") {
        _animationsPosition = strToPoint(value);
    } else {
        return NodeExt::setProperty(name, value);
    }
    return true;
}

void UnitVisualEffects::onLoaded() {
    NodeExt::onLoaded();
    _damageLabel = getChildByPath<engine::Label>("accumulated_damage");
    _icons.bind(getChildByPath("icons"));
    _animations.bind(getChildByPath("animations"));
}

void UnitVisualEffects::setUnit(Unit* unit) {
    _unit = unit;
    const Node* healthBar = unit ? unit->getChildByPath("health_indicator") : nullptr;
    // A position of zero counts as not given. With the health bar at a height of 60, the icons
    // then go to 80.
    if (healthBar && _iconsPosition == engine::Vec2()) {
        _iconsPosition = {0, healthBar->getPositionY() + kIconsAboveHealthBar};
    }
    if (Node* icons = getChildByPath("icons")) {
        icons->setPosition(_iconsPosition);
    }
    if (Node* animations = getChildByPath("animations")) {
        animations->setPosition(_animationsPosition);
    }
    // A unit can be drawn before its first frame.
    refresh();
}

void UnitVisualEffects::refresh() {
    reorderEffectIcons();
    checkEffectAnimations();
}

void UnitVisualEffects::reorderEffectIcons() {
    if (const Unit* unit = _unit.get()) {
        _icons.showAsIcons(*unit, _iconsPerRow, _iconsGrid);
    }
}

void UnitVisualEffects::checkEffectAnimations() {
    if (const Unit* unit = _unit.get()) {
        _animations.showAsAnimations(*unit);
    }
}

void UnitVisualEffects::update(float dt) {
    const Unit* unit = _unit.get();
    if (!unit || !_damageLabel) {
        return;
    }
    for (const Element element : kElements) {
        if (const BattleEffect::ActiveEffect& effect = unit->getEffect().getActive(element); effect.isWorking()) {
            // Rates are per second and add up: elements at 5 and 3 together give 8 after one
            // second.
            _accumulatedDamage += dt * effect.rate;
        }
    }
    // The timer stands still while nothing has accumulated, so the interval runs only when there
    // is damage to show.
    if (_accumulatedDamage <= 0) {
        return;
    }
    _numberTimer -= dt;
    // Amounts below 1 would be cut to 0 in the label, so they wait and carry over. At a rate of
    // 0.4 the first number, 1, comes after about 2.5 seconds, not after one.
    if (unit->isAlive() && _numberTimer <= 0 && _accumulatedDamage >= 1) {
        // The sum is an estimate from the rates, so it is capped to avoid showing more than the
        // health the unit has left.
        _accumulatedDamage = std::min(_accumulatedDamage, unit->getCurrentHealth());
        showAccumulatedDamage();
        _numberTimer = kNumberInterval;
        _accumulatedDamage = 0;
    }
}

void UnitVisualEffects::showAccumulatedDamage() {
    _damageLabel->setString("-" + toStr(static_cast<int>(_accumulatedDamage)));
    // Put back each time, since the action may have moved the label.
    _damageLabel->setPosition(_iconsPosition);
    if (const auto action = getAction("show_accumulated_damage")) {
        // A running action carries its own progress, so a copy is run and the loaded one stays
        // fresh for the next number.
        _damageLabel->runAction(action->clone());
    }
}
