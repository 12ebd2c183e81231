// Whom a unit aims at, and whom it sees.

#include "battle/board/GameBoard.h"
#include "battle/units/Unit.h"
#include "battle/units/kinds/UnitDesant.h"

#include <algorithm>

namespace {

constexpr std::string_view kWatchTimer = "watchUnits";
constexpr float kWatchInterval = 0.125f;

} // namespace

void Unit::capture_targets(const Targets& targets) {
    setTargets(targets);
    capture_target(hasTarget() ? _targets.front().get() : nullptr);
}

void Unit::setTargets(const Targets& targets) {
    if (targets == _targets) {
        return;
    }
    for (const auto& target : _targets) {
        target->unmarkTargetFor(this);
    }
    _targets = targets;
    std::erase_if(_targets, [](const auto& target) { return !target || target->_hasLeftBoard; });
    for (const auto& target : _targets) {
        target->markTargetFor(this);
    }
}

bool Unit::isTargetFor(const Unit* shooter) const {
    return std::ranges::find(_targetFor, shooter) != _targetFor.end();
}

void Unit::markTargetFor(Unit* shooter) {
    if (!isTargetFor(shooter)) {
        _targetFor.push_back(shooter);
    }
}

void Unit::unmarkTargetFor(const Unit* shooter) {
    std::erase(_targetFor, shooter);
}

void Unit::setWatchUnits(bool isWatching) {
    if (isWatching) {
        schedule(kWatchTimer, kWatchInterval, [this](float dt) { watchUnits(dt); });
    } else {
        unschedule(kWatchTimer);
    }
}

void Unit::watchUnits(float) {
    if (!_gameBoard) {
        return;
    }
    std::erase_if(_watchedUnits, [](const auto& watched) { return !watched || watched.get()->_hasLeftBoard; });

    Targets seen;
    Targets lost;
    for (const auto& unit : _gameBoard->getUnits()) {
        const auto watched = std::ranges::find(_watchedUnits, unit.get(), &engine::WeakPtr<Unit>::get);
        const bool isInside = _gameBoard->checkTargetByDistance(this, unit);
        if (isInside && watched == _watchedUnits.end()) {
            _watchedUnits.emplace_back(unit);
            seen.push_back(unit);
        } else if (!isInside && watched != _watchedUnits.end()) {
            _watchedUnits.erase(watched);
            lost.push_back(unit);
        }
    }

    const auto announce = [this](const char* stem, const Unit& unit) {
        runEvent(stem + unitTypeToStr(unit._type));
        runEvent(stem + unit.getName());
    };
    for (const auto& unit : seen) {
        announce("on_see_", *unit);
        if (unit->_type == UnitType::Tower &&
            strToBool(getParamCollection().get("set_force_target_to_small_spider_mar_5"))) {
            sendSpidersAt(unit);
        }
    }
    for (const auto& unit : lost) {
        announce("on_lose_", *unit);
    }
}

void Unit::sendSpidersAt(Unit* tower) {
    for (const auto& unit : _gameBoard->getUnits()) {
        auto* spider = unit->getName() == "creep_spider" ? dynamic_cast<UnitDesant*>(unit.get()) : nullptr;
        if (spider && !spider->hasTarget()) {
            spider->setTargetForce(tower);
        }
    }
}
