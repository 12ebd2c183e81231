/*
 * Measures distances to roads, tidies their points, and draws the circle that shows a range. The
 * distance functions look at the main lane leg by leg, and the version for many routes hands each
 * fitting one to the version for one route. normalizeRoute removes one point at a time until no
 * three neighbours lie in line. The circle is one sprite shared by showRadius, hideRadius and
 * radiusTowerIsHidden, and whether it has a parent tells whether it is shown.
 */
#include "battle/board/Routes.h"

#include "engine/base/Immortal.h"
#include "engine/render/Sprite.h"
#include "zb/Config.h"
#include "zb/Geometry.h"
#include "zb/ui/ImageManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using engine::Vec2;

namespace {

// The distance reported for a main lane without points.
constexpr float kFarFromRoute = 2e36f;
constexpr int kRangeCircleZ = 99999;

// Null until the first showRadius. The pointer kept here holds the sprite while it hangs under no
// parent.
IntrusivePtr<engine::Sprite>& rangeCircle() {
    return engine::immortal<IntrusivePtr<engine::Sprite>>();
}

// Compares each axis by itself, and a difference of exactly epsilon still agrees.
bool agree(Vec2 a, Vec2 b, float epsilon) {
    return std::abs(a.x - b.x) <= epsilon && std::abs(a.y - b.y) <= epsilon;
}

// Among the three points that begin at `first`.
std::optional<std::size_t> findRedundantPoint(const Route& route, std::size_t first, float epsilon) {
    // Both directions start at the first point, so equal or opposite ones mean that the three lie
    // in line. The caller makes sure that first + 2 is a valid index.
    const Vec2 toSecond = route[first + 1] - route[first];
    const Vec2 toThird = route[first + 2] - route[first];
    if (agree(toSecond.normalized(), toThird.normalized(), epsilon)) {
        // Drops the nearer of the two, as the leg to the farther one covers it: for x of 0, 5, 10
        // the second goes, and for 0, 10, 5 the third.
        return toThird.length() >= toSecond.length() ? first + 1 : first + 2;
    }
    // Opposite directions put the first point between the others, as with x of 5, 0, 10, so it is
    // the one to drop.
    if (agree(toSecond.normalized(), -toThird.normalized(), epsilon)) {
        return first;
    }
    return std::nullopt;
}

} // namespace

const Route& TripleRoute::getLane(RouteSubType lane) const {
    if (lane == RouteSubType::Main) {
        return main;
    }
    return lane == RouteSubType::Left ? left : right;
}

float TripleRoute::getNearestPoint(Vec2 point, Vec2& nearest, std::size_t& segment) const {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < main.size(); ++i) {
        const Vec2 leg = main[i + 1] - main[i];
        const Vec2 direction = leg.normalized();
        // The point's projection on the leg, measured from the leg's start. For a leg from (0, 0)
        // to (10, 0), point (4, 3) gives 4 and the candidate (4, 0) at distance 3. Point (12, 0)
        // gives 12, past the end, so the candidate is the end (10, 0). A negative value is raised
        // to 0, the start.
        const float along = (point - main[i]).dot(direction);
        const Vec2 candidate = along > leg.length() ? main[i + 1] : main[i] + direction * std::max(along, 0.f);
        // On a tie, as at a corner shared by two legs, the earlier segment stays.
        if (const float distance = point.distance(candidate); distance < best) {
            best = distance;
            nearest = candidate;
            segment = i;
        }
    }
    return best;
}

float TripleRoute::getNearestPoint(Vec2 point, Vec2& nearest) const {
    std::size_t segment = 0;
    return getNearestPoint(point, nearest, segment);
}

float getIsometricRatioY() {
    static const float ratio = Config::shared().get<float>("isometricValue");
    return ratio;
}

bool checkPointOnRoute(Vec2 point, const TripleRoute& route, float maxDistance, float* distance) {
    float best = kFarFromRoute;
    for (std::size_t i = 0; i + 1 < route.main.size(); ++i) {
        best = std::min(best, distanse_pointToLineSegment(route.main[i], route.main[i + 1], point));
    }
    // Round the outside of a bend a point lies beyond both legs' ends, and is as near the road as to the corner.
    for (const Vec2 corner : route.main) {
        best = std::min(best, corner.distance(point));
    }
    // Written whether or not the point passes the test.
    if (distance) {
        *distance = best;
    }
    return best < maxDistance;
}

// Stops at the first route that passes, so the distance is that of the last route tested, not the
// least of all. When no route has the layer, it is not written.
bool checkPointOnRoute(const std::vector<TripleRoute>& routes, Vec2 point, float maxDistance, UnitLayer layer,
                       float* distance) {
    return std::ranges::any_of(routes, [&](const TripleRoute& route) {
        return (layer == UnitLayer::Any || route.type == layer) &&
               checkPointOnRoute(point, route, maxDistance, distance);
    });
}

float calculateRouteLength(const Route& route) {
    float length = 0;
    // Adding 1 to i, rather than taking 1 from the unsigned size, keeps an empty route from
    // wrapping round. Fewer than two points give 0.
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        length += route[i].distance(route[i + 1]);
    }
    return length;
}

void normalizeRoute(Route& route, float epsilon) {
    for (std::size_t first = 0; first + 2 < route.size();) {
        if (const auto redundant = findRedundantPoint(route, first, epsilon)) {
            route.erase(route.begin() + static_cast<std::ptrdiff_t>(*redundant));
            // A removal makes new neighbours, also for the points before it, so the search starts
            // over. It ends because each restart leaves the route one point shorter.
            first = 0;
        } else {
            ++first;
        }
    }
}

void showRadius(engine::Node* parent, Vec2 center, float radius) {
    IntrusivePtr<engine::Sprite>& circle = rangeCircle();
    if (!circle) {
        circle = ImageManager::sprite(Config::shared().get("resourceGameSceneFolder") + "circle.png");
    }
    // An empty size would make the scale below divide by zero. On this way out the circle stays
    // where it was.
    if (!parent || !circle || circle->getContentSize().isEmpty()) {
        return;
    }
    const float ratio = Config::shared().get<float>("isometricValue");
    const Vec2 halfSize = circle->getContentSize().center();
    // Matches checkRadiusByEllipse: with a half size of 50 by 50, a radius of 100 and a ratio of
    // 2, the scale is 2 across and 1 in depth, so the circle reaches 100 and 50. A ratio of 0
    // counts as 1.
    circle->setScale(radius / halfSize.x, radius / halfSize.y / (ratio != 0 ? ratio : 1));
    circle->setPosition(center);
    // The sprite may still hang under an earlier parent, and has to leave it before it joins the
    // new one.
    circle->removeFromParent();
    parent->addChild(circle, kRangeCircleZ);
}

void hideRadius(engine::Node* parent) {
    // A parent can hide the circle only while it is the one showing it. The first test also keeps
    // a sprite not yet made from being used.
    if (!radiusTowerIsHidden() && rangeCircle()->getParent() == parent) {
        rangeCircle()->removeFromParent();
    }
}

bool radiusTowerIsHidden() {
    return !rangeCircle() || !rangeCircle()->getParent();
}
