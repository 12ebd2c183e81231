/*
 * Carries out commands by which an owner hurts, kills, stuns or retimes units, shows an effect, or
 * leaps itself. Parameters arrive as text through setParam, which stores them parsed; run, or
 * execute for the leap, then reads those fields without changing them, so a command can run again.
 * State that has to be put back is kept outside the command: area damage holds it in locals for
 * one call, while a stun packs it into a delayed action that runs on the victim.
 */
#include "battle/board/events/CombatEvents.h"

#include "battle/board/GameBoard.h"
#include "battle/units/Unit.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "playerdata/ScoreCounter.h"
#include "zb/NodeUtils.h"
#include "zb/text/Strings.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

constexpr float kMassiveStunRadius = 2000;
constexpr int kTowerMarkZ = 9999;

std::set<UnitType> parseUnitTypes(std::string_view text) {
    std::vector<std::string_view> names;
    split(names, text);
    std::set<UnitType> types;
    for (const std::string_view name : names) {
        types.insert(strToUnitType(name));
    }
    return types;
}

// On a blank sprite, which the action is to dress and to remove.
void showAction(GameBoard& board, const engine::Action* action, Vec2 position, int z) {
    // The action belongs to the command and may be shown for several units in one run, so each
    // sprite gets a clone. Without an action or an objects node nothing is shown.
    if (engine::Node* objects = board.getStage().getObjectsNode(); action && objects) {
        const auto sprite = engine::make<engine::Sprite>();
        sprite->setPosition(position);
        objects->addChild(sprite, z);
        sprite->runAction(action->clone());
    }
}

// The unit's own actions stay free, for one of them is the stun's clock.
void setFrozen(Unit& unit, bool isFrozen) {
    engine::scheduler().setPaused(&unit, isFrozen);
    recursiveApply(&unit, [&](engine::Node* node) {
        if (node != &unit) {
            isFrozen ? node->pause() : node->resume();
        }
    });
}

} // namespace

void EventAreaDamage::setParam(const std::string& name, const std::string& value) {
    if (name == "radius") {
        _radius = strToFloat(value);
    } else if (name == "sector") {
        _sector = strToFloat(value);
    } else if (name == "asunittype") {
        _asUnitType = strToUnitType(value);
    } else {
        EventBase::setParam(name, value);
    }
}

void EventAreaDamage::run(Unit& owner, GameBoard& board) {
    const auto setUp = [&owner](float radius, UnitType type, float sector) {
        owner.setRadius(radius);
        owner.setType(type);
        owner.setDamageBySectorAngle(sector);
    };
    // The hit takes its reach, type and sector from the owner, so they are swapped for one call.
    // The old values are read before setUp overwrites them and put back afterwards, or the owner
    // would keep the command's reach and side.
    const float radius = owner.getRadius();
    const UnitType type = owner.getType();
    const float sector = owner.getDamageBySectorAngle();

    setUp(_radius, _asUnitType, _sector);
    board.applyDamageBySector(&owner, false);
    setUp(radius, type, sector);
}

void EventCreateEffect::setParam(const std::string& name, const std::string& value) {
    if (name == "description") {
        _description = value;
    } else {
        EventBase::setParam(name, value);
    }
}

void EventCreateEffect::run(Unit& owner, GameBoard& board) {
    board.getStage().createEffect(&owner, &owner, _description);
}

void EventDestroyTarget::setParam(const std::string& name, const std::string& value) {
    if (name == "allowunits") {
        split(_allowedUnits, value);
    } else if (name == "action") {
        _action = xmlLoader::load_action(value);
    } else if (name == "count") {
        _count = strToInt(value);
    } else if (name == "gears") {
        _gears = strToInt(value);
    } else if (name == "radius") {
        _radius = strToFloat(value);
    } else {
        EventBase::setParam(name, value);
    }
}

void EventDestroyTarget::run(Unit& owner, GameBoard& board) {
    int left = _count;
    for (const auto& unit : getUnitsAround(owner, _radius)) {
        // Units with other names use up none of the count. With a count of 3, 10 gears and two
        // matching units in reach, both die and the board gains 20; at the default count of 0
        // nothing happens.
        if (left <= 0 || std::ranges::count(_allowedUnits, unit->getName()) == 0) {
            continue;
        }
        --left;
        unit->setCurrentHealth(0);
        showAction(board, _action, unit->getPosition(), 0);
        if (_gears > 0) {
            board.addLevelScore(_gears);
        }
    }
}

void EventRateTowers::setParam(const std::string& name, const std::string& value) {
    if (name == "property") {
        _property = value;
    } else if (name == "rate") {
        _rate = strToFloat(value);
    } else if (name == "radius") {
        _radius = strToFloat(value);
    } else if (name == "inverted") {
        _isInverted = strToBool(value);
    } else if (name == "action") {
        _action = xmlLoader::load_action(value);
    } else {
        EventBase::setParam(name, value);
    }
}

void EventRateTowers::run(Unit& owner, GameBoard& board) {
    for (const auto& tower : getUnitsAround(owner, _radius > 0 ? _radius : owner.getRadius())) {
        if (tower->getType() != UnitType::Tower || tower == &owner) {
            continue;
        }
        showAction(board, _action, tower->getPosition(), kTowerMarkZ);
        // The delay is scaled in place, so runs compound: at rate 0.5 a delay of 2 becomes 1, then
        // 0.5, and an inverted run divides by 0.5 to return to 1. An inverted rate of 0 is
        // skipped, as it would divide by zero.
        if (_property == "rate" && !(_isInverted && _rate == 0)) {
            tower->setFireDelay(_isInverted ? tower->getFireDelay() / _rate : tower->getFireDelay() * _rate);
        }
    }
}

void EventStun::setParam(const std::string& name, const std::string& value) {
    if (name == "unittypes") {
        _unitTypes = parseUnitTypes(value);
    } else if (name == "massive") {
        _isMassive = strToBool(value);
    } else if (name == "duration") {
        _duration = strToFloat(value);
    }
}

void EventStun::run(Unit& owner, GameBoard& /*board*/) {
    std::vector<IntrusivePtr<Unit>> victims = owner.getTargets();
    // A massive stun replaces the owner's targets by the units within 2000 whose type is listed;
    // with no types listed it stuns nobody.
    if (_isMassive) {
        victims = getUnitsAround(owner, kMassiveStunRadius);
        std::erase_if(victims, [this](const auto& unit) { return !_unitTypes.contains(unit->getType()); });
    }
    for (const auto& victim : victims) {
        // Only the first stun knows the values to go back to.
        const engine::Action* earlier = victim->getActionByTag(kActionTag);
        // A victim that is still stunned has velocity 0 and cannot be targeted, so saving its
        // state again would make that permanent. The earlier wake-up is cloned instead, and this
        // must happen before stopAllActions drops it.
        const IntrusivePtr<engine::Action> wakeUp = earlier ? earlier->clone() : freeze(*victim);
        victim->stopAllActions();
        victim->runAction(wakeUp, kActionTag);
    }
}

IntrusivePtr<engine::Action> EventStun::freeze(Unit& victim) const {
    // The captures are taken here, before the velocity and the targetable limit are set to 0
    // below; built any later, the action would restore the frozen values. The victim is held by
    // bare reference, so the action has to run on that same unit.
    const auto wakeUp = [&victim, velocity = victim.getMover().getVelocity(), maxTargetable = victim.getMaxTargetable(),
                         maxTargets = victim.getMaxTargets()] {
        victim.getMover().setVelocity(velocity);
        victim.setMaxTargetable(maxTargetable);
        victim.setMaxTargets(maxTargets);
        setFrozen(victim, false);
        victim.setActive(true);
    };
    victim.getMover().setVelocity(0);
    victim.setMaxTargetable(0);
    setFrozen(victim, true);
    victim.push_event(UnitEvent::NoTarget);
    victim.push_event(UnitEvent::Stop);
    // The two events are processed while the unit is still active; only then is it switched off.
    victim.process();
    victim.setActive(false);
    return engine::callAfter(_duration, wakeUp);
}

void EventJumpToNearestUnit::setParam(const std::string& name, const std::string& value) {
    if (name == "unittypes") {
        _unitTypes = parseUnitTypes(value);
    } else if (name == "randomness") {
        _randomness = std::clamp(strToFloat(value), 0.f, 1.f);
    } else if (name == "duration") {
        _duration = strToFloat(value);
    }
}

void EventJumpToNearestUnit::execute(NodeExt* owner) {
    engine::Node* node = owner ? owner->as_node_pointer() : nullptr;
    if (!node) {
        return;
    }
    // A node may run the command as it loads, before it is part of any battle.
    const GameBoard* board = GameBoard::findFor(node);
    board = board ? board : GameBoard::findFor(engine::director().getRunningScene());
    if (!board) {
        return;
    }

    const Vec2 from = node->getPosition();
    std::vector<Vec2> spots;
    for (const auto& unit : board->getUnits()) {
        if (_unitTypes.contains(unit->getType())) {
            spots.push_back(unit->getPosition());
        }
    }
    if (spots.empty()) {
        return;
    }
    std::ranges::stable_sort(spots, {}, [from](Vec2 spot) { return from.distanceSquared(spot); });
    // Index 0 is the nearest spot. The drawn index is scaled by the randomness and rounded: with
    // five spots, a draw of 4 gives 2 at 0.5 and 1 at 0.25. At 0 the nearest is always taken. As
    // setParam clamps the factor to between 0 and 1, the index stays below the size.
    const Vec2 to = spots[std::lround(static_cast<float>(engine::plainRandom() % spots.size()) * _randomness)];

    if (_duration > 0) {
        node->runAction(engine::make<engine::JumpTo>(_duration, to, from.distance(to), 1));
    } else {
        node->runAction(engine::make<engine::Place>(to));
    }
}
