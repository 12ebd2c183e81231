/*
 * Creates units and bullets during a battle and decides where they stand and which way they walk.
 * The ring command loads its units, places them round the owner, gives creeps a route and only
 * then adds them to the board; the reverse command builds on that and sends the finished units
 * back along a lane. A creep's route comes from the index in the command if there is one, else
 * from the nearest lane if asked for, else from its owner. Replacing a creep shares the
 * nearest-lane search, while bullets are launched through the owner.
 */
#include "battle/board/events/CreationEvents.h"

#include "battle/board/GameBoard.h"
#include "battle/board/UnitLoading.h"
#include "battle/units/kinds/Bullet.h"
#include "engine/base/Random.h"
#include "zb/Geometry.h"
#include "zb/text/Strings.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <limits>

using engine::Vec2;

namespace {

// Given to a creep whose route was made for it alone. It equals kNoRoute in value, but that one
// means that the command names no route.
constexpr int kOwnRoute = -1;
constexpr float kReverseRouteReach = 200;

// From the unit on along the main lane whose nearest point lies closest to `aim`. Empty when there is no route.
Route joinNearestRoute(const Unit& unit, Vec2 aim) {
    if (!unit.getGameBoard()) {
        return {};
    }
    Route joined;
    float best = std::numeric_limits<float>::max();
    for (const TripleRoute& route : unit.getGameBoard()->getCreepsRoutes()) {
        Vec2 nearest;
        std::size_t segment = 0;
        route.getNearestPoint(unit.getPosition(), nearest, segment);
        if (route.main.size() >= 2 && nearest.distanceSquared(aim) < best) {
            best = nearest.distanceSquared(aim);
            // With a lane of six points and segment 2, points 2 to 5 are copied and point 2 is
            // overwritten with the unit's position, so the walk leads from there to point 3.
            joined.assign(route.main.begin() + static_cast<std::ptrdiff_t>(segment), route.main.end());
            joined.front() = unit.getPosition();
        }
    }
    return joined;
}

void giveRoute(Unit& creep, int routeIndex, RouteSubType lane, Route route) {
    creep.setRouteIndex(routeIndex);
    creep.setRouteSubType(lane);
    // An empty route would count as walked, and the creep would escape at once.
    if (!route.empty()) {
        creep.getMover().setRoute(std::move(route));
    }
}

} // namespace

void EventCreateUnit::setParam(const std::string& name, const std::string& value) {
    if (name == "units") {
        split(_units, value);
    } else if (name == "radius") {
        _radius = strToFloat(value);
    } else if (name == "lifetime") {
        _lifetime = strToFloat(value);
    } else if (name == "unittype") {
        _unitType = strToUnitType(value);
    } else if (name == "routeindex") {
        _routeIndex = strToInt(value);
    } else if (name == "copyeffects") {
        _copiesEffects = strToBool(value);
    } else if (name == "offset_pos") {
        _offset = strToPoint(value);
    } else if (name == "create_on_nearest_route") {
        _usesNearestRoute = strToBool(value);
    } else {
        EventBase::setParam(name, value);
    }
}

std::vector<IntrusivePtr<Unit>> EventCreateUnit::createUnits(Unit& owner, GameBoard& board) const {
    if (_units.empty()) {
        return {};
    }
    const auto count = static_cast<unsigned>(_units.size());
    std::vector<Vec2> ring;
    // The first angle is random within one unit's share of the circle, 0 to 90 degrees for four
    // units. The early return above keeps this from dividing by zero.
    computePointsByRadius(ring, std::abs(_radius), count, engine::randomFloat(0, 360.f / static_cast<float>(count)));
    // Worked out once, from the owner; setOnRoute shifts the start of a copy for each creep.
    const Route nearestRoute = _usesNearestRoute ? createNewRoute(owner) : Route();

    std::vector<IntrusivePtr<Unit>> created;
    for (unsigned i = 0; i < count; ++i) {
        // A name that fails to load leaves its spot in the ring empty, since spots are matched by
        // index.
        const IntrusivePtr<Unit> unit = loadUnit(_unitType, _units[i]);
        if (!unit) {
            continue;
        }
        if (_radius > 0) {
            unit->setPosition(owner.getPosition() + ring[i] + _offset);
        }
        if (_unitType == UnitType::Creep) {
            unit->setCost(owner.getCost());
            unit->setRate(owner.getRate());
            // A creep whose route does not exist is dropped before addUnit and is not among the
            // units returned.
            if (!setOnRoute(*unit, owner, ring[i], nearestRoute)) {
                continue;
            }
        } else if (_unitType == UnitType::Desant) {
            board.addDesant(unit, _lifetime);
        }
        if (_copiesEffects) {
            unit->getEffect().copyFrom(owner.getEffect());
        }
        board.addUnit(unit);
        created.push_back(unit);
    }
    return created;
}

Route EventCreateUnit::createNewRoute(const Unit& unit) const {
    return joinNearestRoute(unit, unit.getPosition() + _offset);
}

// False when the command names a route that the level does not have.
bool EventCreateUnit::setOnRoute(Unit& creep, const Unit& owner, Vec2 spot, const Route& nearestRoute) const {
    if (_routeIndex != kNoRoute) {
        return owner.getGameBoard()->addCreepOnRoute(&creep, _routeIndex, RouteSubType::Random);
    }
    if (_usesNearestRoute) {
        Route route = nearestRoute;
        if (!route.empty()) {
            // The shared route starts at the owner's position, so this yields owner plus spot plus
            // offset, the same place that createUnits sets when the radius is positive.
            route.front() += spot + _offset;
        }
        giveRoute(creep, kOwnRoute, RouteSubType::Main, std::move(route));
    } else {
        giveRoute(creep, owner.getRouteIndex(), owner.getRouteSubType(), followOwner(creep, owner, spot));
    }
    return true;
}

Route EventCreateUnit::followOwner(const Unit& creep, const Unit& owner, Vec2 spot) const {
    Route route = owner.getMover().getRoute();
    if (route.empty()) {
        return route;
    }
    // Here the creep walks the owner's route from its very beginning, with that first point moved
    // by the creep's spot.
    if (_radius <= 0) {
        route.front() += spot;
        return route;
    }
    // The last point that the owner has passed stays, to become the creep's own start.
    if (const std::size_t ahead = owner.getMover().getRouteCurrentSegment(); ahead >= 2 && ahead < route.size()) {
        // With seven points and a current segment of 4, points 0 to 2 go and point 3 is then
        // overwritten with the creep's position. Below 2 there is nothing to drop, and at 0 the
        // subtraction would wrap round.
        route.erase(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(ahead - 1));
    }
    route.front() = creep.getPosition();
    return route;
}

void EventCreateUnitReverseRoute::setParam(const std::string& name, const std::string& value) {
    if (name == "runfullroute") {
        _runsFullRoute = strToBool(value);
    } else {
        EventCreateUnit::setParam(name, value);
    }
}

void EventCreateUnitReverseRoute::run(Unit& owner, GameBoard& board) {
    for (const auto& unit : createUnits(owner, board)) {
        float reach = kReverseRouteReach;
        // The units are already on the board with the routes that createUnits gave them, and one
        // that finds no lane here keeps its own. Reversing works on a local route, not on the
        // board's.
        Route route = board.getRoute(unit->getPosition(), reach).main;
        if (route.empty()) {
            continue;
        }
        std::ranges::reverse(route);
        if (_runsFullRoute) {
            unit->setPosition(route.front());
        }
        unit->moveByRoute(route);
    }
}

void EventCreateUnitInPosition::setParam(const std::string& name, const std::string& value) {
    if (name == "pos") {
        _position = strToPoint(value);
    } else if (name == "path") {
        _path = value;
    }
}

void EventCreateUnitInPosition::execute(NodeExt* owner) {
    GameBoard* board = nullptr;
    // The board is reached through a unit or the stage; with any other owner, or none, nothing is
    // created.
    if (const auto* unit = dynamic_cast<Unit*>(owner)) {
        board = unit->getGameBoard();
    } else if (const auto* stage = dynamic_cast<BoardStage*>(owner)) {
        board = stage->getGameBoard();
    }
    if (!board || _path.empty()) {
        return;
    }
    if (const IntrusivePtr<Unit> unit = xmlLoader::load_node<Unit>(_path)) {
        unit->setPosition(_position);
        unit->getMover().setLocation(_position, false);
        board->addUnit(unit);
    }
}

void EventChangeCreep::setParam(const std::string& name, const std::string& value) {
    if (name == "to_creep" || name == "to") {
        _toCreep = value;
    } else if (name == "max_hp") {
        _maxHealth = strToFloat(value);
    } else if (name == "radius") {
        _radius = strToFloat(value);
    }
}

Route EventChangeCreep::createNewRoute(const Unit& unit) {
    return joinNearestRoute(unit, unit.getPosition());
}

void EventChangeCreep::run(Unit& owner, GameBoard& board) {
    for (const auto& old : getUnitsAround(owner, _radius)) {
        // Default health is compared, so a strong creep is spared even when wounded: at a limit of
        // 100, one with 80 is replaced and one with 100 is not.
        if (old->getType() != UnitType::Creep || old->getName() == _toCreep || old->getDefaultHealth() >= _maxHealth) {
            continue;
        }
        xmlLoader::macros::set("unit_name", _toCreep);
        // The old creep dies only once its successor has loaded, so a failed load leaves it alive.
        if (const auto creep = xmlLoader::load_node<Unit>(Unit::getXMLPath(UnitType::Creep, _toCreep))) {
            giveRoute(*creep, kOwnRoute, RouteSubType::Main, createNewRoute(*old));
            board.addUnit(creep);
            old->setCurrentHealth(0);
        }
    }
}

void EventCreateBullet::setParam(const std::string& name, const std::string& value) {
    if (name == "path") {
        _path = value;
    } else if (name == "radius") {
        _radius = strToFloat(value);
    } else if (name == "damage_rate") {
        _damageRate = strToFloat(value);
    } else if (name == "offset") {
        _offset = strToPoint(value);
    } else if (name != "target" && name != "on_no_target") {
        EventBase::setParam(name, value);
    }
}

void EventCreateBullet::run(Unit& owner, GameBoard& /*board*/) {
    const auto isCreep = [](const Unit& unit) { return unit.getType() == UnitType::Creep; };
    auto enemies = getUnitsAround(owner, _radius > 0 ? _radius : owner.getRadius());
    // Sides are told apart by being a creep or not, which also keeps the owner out of its own
    // targets.
    std::erase_if(enemies, [&](const auto& unit) { return isCreep(*unit) == isCreep(owner); });
    Unit* target = enemies.empty() ? &owner : enemies[engine::plainRandom() % enemies.size()].get();

    if (const IntrusivePtr<Bullet> bullet = owner.launchBullet(_path, target, 0, owner.getPosition() + _offset)) {
        // The factor is applied after the launch, to the bullet's effect: at 1.5, damage of 10 to
        // 20 becomes 15 to 30.
        bullet->getEffect().positive.damageMin *= _damageRate;
        bullet->getEffect().positive.damageMax *= _damageRate;
    }
}
