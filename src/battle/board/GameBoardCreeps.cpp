/*
 * Builds creeps, sends them along routes, and answers where the routes are. A new creep is loaded,
 * given its route by sendAlong() and put on the board by launchCreep(), while addCreepOnRoute()
 * only redirects a unit. Routes are read through the virtual getCreepsRoutes(), not from _routes,
 * so a derived board can supply its own.
 */
#include "battle/board/GameBoard.h"

#include "battle/board/UnitLoading.h"
#include "battle/units/Unit.h"
#include "engine/base/Random.h"

#include <limits>

using engine::Vec2;

namespace {

RouteSubType drawIfRandom(RouteSubType lane) {
    constexpr int kLanes = 3;
    // Draws 0, 1 or 2, so the three real lanes have to hold these values in RouteSubType.
    return lane == RouteSubType::Random ? static_cast<RouteSubType>(engine::plainRandom() % kLanes) : lane;
}

void sendAlong(Unit& unit, Route route) {
    unit.getMover().setRoute(std::move(route));
    unit.move();
}

} // namespace

IntrusivePtr<Unit> GameBoard::buildCreep(const std::string& name, UnitType type) {
    const IntrusivePtr<Unit> creep = loadUnit(type, name);
    if (creep) {
        creep->setGameBoard(this);
        creep->setName(name);
    }
    return creep;
}

IntrusivePtr<Unit> GameBoard::createCreep(const std::string& name, RouteSubType lane, unsigned routeIndex) {
    const IntrusivePtr<Unit> creep = getCreepsRoutes().empty() ? nullptr : buildCreep(name, UnitType::Creep);
    if (!creep) {
        return nullptr;
    }
    // getRandomRoute() writes a drawn lane back, so it has to run before the lane is stored in the
    // creep.
    const Route route = getRandomRoute(routeIndex, lane);
    creep->setRouteIndex(static_cast<int>(routeIndex));
    creep->setRouteSubType(lane);
    return launchCreep(creep, route);
}

IntrusivePtr<Unit> GameBoard::createCreep(const std::string& name, UnitType type, const Route& route,
                                          Vec2 /*position*/) {
    const IntrusivePtr<Unit> creep = buildCreep(name, type);
    return creep ? launchCreep(creep, route) : nullptr;
}

IntrusivePtr<Unit> GameBoard::createCreep(const std::string& name, const Route& route, Vec2 position) {
    return createCreep(name, UnitType::Creep, route, position);
}

// The creep must not be null. It gets its route before addUnit(), so it goes live already on its
// way.
IntrusivePtr<Unit> GameBoard::launchCreep(IntrusivePtr<Unit> creep, const Route& route) {
    sendAlong(*creep, route);
    getStage().onCreateUnit(creep);
    addUnit(creep);
    online_onCreepWasCreated(creep);
    return creep;
}

bool GameBoard::addCreepOnRoute(IntrusivePtr<Unit> unit, int routeIndex, RouteSubType lane) {
    if (!unit || routeIndex < 0 || routeIndex >= std::ssize(getCreepsRoutes())) {
        return false;
    }
    // Starting a route can move the unit, so its own position is kept and put back.
    const Vec2 position = unit->getPosition();
    sendAlong(*unit, getRandomRoute(routeIndex, lane));
    unit->setPosition(position);
    unit->setRouteIndex(routeIndex);
    unit->setRouteSubType(lane);
    return true;
}

Route GameBoard::getRandomRoute(unsigned routeIndex, RouteSubType& lane) const {
    const std::vector<TripleRoute>& routes = getCreepsRoutes();
    if (routes.empty()) {
        return {};
    }
    lane = drawIfRandom(lane);
    // With three routes, index 5 takes route 2.
    return routes[routeIndex % routes.size()].getLane(lane);
}

TripleRoute GameBoard::getRoute(Vec2 point, float& distance) const {
    const TripleRoute* nearest = nullptr;
    for (const TripleRoute& route : getCreepsRoutes()) {
        // Each hit narrows the limit: after a route at 60 within a limit of 100, the next one has
        // to be found within 60.
        if (float found = 0; checkPointOnRoute(point, route, distance, &found)) {
            nearest = &route;
            distance = found;
        }
    }
    return nearest ? *nearest : TripleRoute();
}

float GameBoard::getNearestRoutePoint(Vec2 point, Vec2& nearest, UnitLayer kinds) const {
    float best = std::numeric_limits<float>::max();
    for (const TripleRoute& route : getCreepsRoutes()) {
        // Kinds are bits: a route counts if it shares one with the mask. If none does, nearest
        // stays unwritten.
        if ((static_cast<int>(route.type) & static_cast<int>(kinds)) == 0) {
            continue;
        }
        Vec2 candidate;
        if (const float distance = route.getNearestPoint(point, candidate); distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return best;
}
