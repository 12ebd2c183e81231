#pragma once

#include "battle/board/BattleEnums.h"
#include "engine/base/Vec2.h"

#include <cstddef>
#include <vector>

namespace engine {
class Node;
}

// Points of the map, in walking order.
using Route = std::vector<engine::Vec2>;

// A road of a level: three lanes side by side. Only the main one counts when asking what is near the road.
struct TripleRoute {
    // Anything but Main and Left gives the right lane.
    const Route& getLane(RouteSubType lane) const;

    // Answers the distance. A lane of fewer than two points answers the largest float and writes nothing.
    float getNearestPoint(engine::Vec2 point, engine::Vec2& nearest, std::size_t& segment) const;
    float getNearestPoint(engine::Vec2 point, engine::Vec2& nearest) const;

    UnitLayer type = UnitLayer::Earth;
    Route main;
    Route left;
    Route right;
};

// How many times as wide as deep a circle on the ground looks: the setting "isometricValue", as it was at the first
// call.
float getIsometricRatioY();

// The range test of the whole battle. Loops fetch the ratio once and pass it in.
inline bool checkRadiusByEllipse(engine::Vec2 a, engine::Vec2 b, float radius, float ratioY = getIsometricRatioY()) {
    const float dx = a.x - b.x;
    const float dy = (a.y - b.y) * ratioY;
    return dx * dx + dy * dy <= radius * radius;
}

// Whether the point lies beside a segment of the main lane, closer than maxDistance.
bool checkPointOnRoute(engine::Vec2 point, const TripleRoute& route, float maxDistance, float* distance = nullptr);
// The same for the first route that passes and is of exactly that layer; UnitLayer::Any takes every route.
bool checkPointOnRoute(const std::vector<TripleRoute>& routes, engine::Vec2 point, float maxDistance, UnitLayer layer,
                       float* distance = nullptr);

float calculateRouteLength(const Route& route);
// Drops the points that lie in line with their neighbours.
void normalizeRoute(Route& route, float epsilon);

// There is one range circle: showing it takes it from wherever it was.
void showRadius(engine::Node* parent, engine::Vec2 center, float radius);
void hideRadius(engine::Node* parent);
bool radiusTowerIsHidden();
