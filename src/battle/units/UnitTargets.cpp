// Whom a unit aims at, and whom it sees.

#include "battle/board/GameBoard.h"
#include "battle/units/Unit.h"
#include "battle/units/kinds/UnitDesant.h"

#include <algorithm>

namespace {

// The timer is known by this name, so starting and stopping the watch must use the same one.
constexpr std::string_view kWatchTimer = "watchUnits";
constexpr float kWatchInterval = 0.125f;

// Sorts out the units that have come inside and those that have gone out, against the ids of the watched ones in
// order, so that a crowd is not searched once for each of its members.
template <class IsInside>
void findCrossings(const GameBoard::Units& units, const std::vector<int>& watchedIds, IsInside isInside,
                   Unit::Targets& seen, Unit::Targets& lost) {
    // The ids must be in ascending order, since both the step forward and the binary search rely
    // on it.
    auto next = watchedIds.begin();
    int previousId = 0;
    for (const auto& unit : units) {
        // The board's order is nearly that of the ids, so the search can mostly go on from where it was.
        const int id = unit->getId();
        // An id lower than the one before may lie behind the current place, so the search starts
        // afresh. With 5 and 7 watched and units 3, 7, 5 on the board, the 5 comes after the 7 and
        // is found only by going back.
        if (id < std::exchange(previousId, id)) {
            next = std::ranges::lower_bound(watchedIds, id);
        }
        next = std::find_if(next, watchedIds.end(), [id](int watchedId) { return watchedId >= id; });
        const bool wasInside = next != watchedIds.end() && *next == id;
        // Only a change counts: a unit that stayed inside, or stayed outside, goes into neither
        // list.
        if (isInside(*unit) != wasInside) {
            (wasInside ? lost : seen).push_back(unit);
        }
    }
}

} // namespace

// The first target that is left after setTargets() has sorted out the unusable ones becomes the
// captured one. If none is left, null is passed on.
void Unit::capture_targets(const Targets& targets) {
    setTargets(targets);
    capture_target(hasTarget() ? _targets.front().get() : nullptr);
}

// Keeps both sides in step: each unit in _targets has this one in its _targetFor.
void Unit::setTargets(const Targets& targets) {
    if (targets == _targets) {
        return;
    }
    // The old marks go before the new ones are set. In the other order, a target that is in both
    // lists would lose its mark.
    for (const auto& target : _targets) {
        target->unmarkTargetFor(this);
    }
    _targets = targets;
    // Must come before the marking, which follows each pointer. It also keeps nulls out of the
    // list for the unmarking next time.
    std::erase_if(_targets, [](const auto& target) { return !target || target->_hasLeftBoard; });
    for (const auto& target : _targets) {
        target->markTargetFor(this);
    }
}

bool Unit::isTargetFor(const Unit* shooter) const {
    return std::ranges::find(_targetFor, shooter) != _targetFor.end();
}

// A shooter is entered once at most, so that a single unmark is enough to remove it.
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
    // Clears out what is gone before the ids are read through these pointers below. Units dropped
    // here get no "on_lose_" event.
    std::erase_if(_watchedUnits, [](const auto& watched) { return !watched || watched.get()->_hasLeftBoard; });

    // The watched units are kept in order of id.
    std::vector<int> watchedIds;
    watchedIds.reserve(_watchedUnits.size());
    for (const auto& watched : _watchedUnits) {
        watchedIds.push_back(watched.get()->getId());
    }

    Targets seen;
    Targets lost;
    // The bodies count as well: with a radius of 100 and bodies of 10 and 15, a unit is inside up
    // to 125.
    const float reach = _radius + _phisicsBodyRadius;
    const float ratioY = getIsometricRatioY();
    findCrossings(
        _gameBoard->getUnits(), watchedIds,
        [&](const Unit& unit) {
            return checkRadiusByEllipse(getPosition(), unit.getPosition(), reach + unit._phisicsBodyRadius, ratioY);
        },
        seen, lost);

    // Gives the place of a watched unit, or the one where a new unit belongs, so that erasing and
    // inserting keep the order of ids that the next round needs.
    const auto findPlace = [this](const Unit& unit) {
        return std::ranges::lower_bound(_watchedUnits, unit.getId(), {},
                                        [](const auto& watched) { return watched.get()->getId(); });
    };
    for (const auto& unit : lost) {
        _watchedUnits.erase(findPlace(*unit));
    }
    for (const auto& unit : seen) {
        _watchedUnits.emplace(findPlace(*unit), unit);
    }

    // Each crossing runs two events, one for the type and one for the name, such as
    // "on_see_creep_spider". The list of watched units is already up to date by then.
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

// Only units named "creep_spider" that are also of the class UnitDesant are sent, and those that
// already have a target keep it.
void Unit::sendSpidersAt(Unit* tower) {
    for (const auto& unit : _gameBoard->getUnits()) {
        auto* spider = unit->getName() == "creep_spider" ? dynamic_cast<UnitDesant*>(unit.get()) : nullptr;
        if (spider && !spider->hasTarget()) {
            spider->setTargetForce(tower);
        }
    }
}
