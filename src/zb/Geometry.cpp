/*
 * Works out angles, distances and points on circles in the plane. The segment functions share
 * footAlong(), which gives a position along a line as a fraction; one clamps it to the ends, the
 * others refuse what lies outside.
 */
#include "zb/Geometry.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <optional>

using engine::Vec2;

namespace {

// Where the perpendicular from the point meets the line: 0 at a, 1 at b.
float footAlong(Vec2 a, Vec2 b, Vec2 point) {
    return (point - a).dot(b - a) / a.distanceSquared(b);
}

std::optional<Vec2> footOnSegment(Vec2 a, Vec2 b, Vec2 point) {
    // A segment of no length gives NaN, which is inside no range.
    const float along = footAlong(a, b, point);
    return along >= 0 && along <= 1 ? std::optional(a.lerp(b, along)) : std::nullopt;
}

Vec2 onCircle(float radius, float radians) {
    return Vec2(std::cos(radians), std::sin(radians)) * radius;
}

} // namespace

float getAngle(Vec2 a, Vec2 b) {
    // atan2 measures counter-clockwise, hence the minus sign: from (1, 0) to (0, 1) the cross
    // product is 1 and the dot product 0, which gives -90.
    return -engine::toDegrees(std::atan2(a.cross(b), a.dot(b)));
}

float getDirectionByVector(Vec2 vector) {
    return getAngle({1, 0}, vector);
}

float getAngleDistance(float facing, float direction) {
    // Facing 350 and direction 10 give 520, then 160 after fmod, then -20, so 20. The ranges asked
    // for keep the sum from going negative, where fmod would turn negative as well.
    return std::abs(std::fmod(facing + 180 - direction, 360.f) - 180);
}

float getDistanceToLineSegment(Vec2 point, Vec2 a, Vec2 b) {
    constexpr float kNoLengthSquared = 1e-6f;
    // Without this, footAlong() would divide by zero for equal ends.
    if (a.distanceSquared(b) < kNoLengthSquared) {
        return point.distance(a);
    }
    return point.distance(a.lerp(b, std::clamp(footAlong(a, b, point), 0.f, 1.f)));
}

float getDistanceToLine(Vec2 point, Vec2 linePoint, Vec2 direction) {
    // The direction may have any length but zero.
    return std::abs((point - linePoint).cross(direction)) / direction.length();
}

Vec2 nearestPointOnLineSegment(Vec2 a, Vec2 b, Vec2 point) {
    return footOnSegment(a, b, point).value_or(Vec2());
}

float distanse_pointToLineSegment(Vec2 a, Vec2 b, Vec2 point) {
    const auto foot = footOnSegment(a, b, point);
    return foot ? foot->distance(point) : kBeyondSegment;
}

Vec2 getRandPointInPlace(Vec2 centre, float radius) {
    const auto turns = static_cast<float>(engine::plainRandom() / (engine::kPlainRandomMax + 1.0));
    return centre + onCircle(radius, 2 * engine::kPi * turns);
}

void computePointsByRadius(std::vector<Vec2>& points, float radius, unsigned count, float startAngle) {
    points.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        // Four points from 0 lie at 0, 90, 180 and 270; the start is not repeated at 360.
        points[i] = onCircle(radius, engine::toRadians(startAngle + 360.f * i / count));
    }
}
