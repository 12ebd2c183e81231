#pragma once

#include "engine/base/Vec2.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}
    constexpr explicit Size(Vec2 corner) : width(corner.x), height(corner.y) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr bool operator==(const Size&) const = default;

    constexpr Vec2 toVec2() const { return {width, height}; }
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

// An upright rectangle; the origin is its corner with the least x and y.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }

    // Edges count as inside, here and in intersects().
    constexpr bool contains(Vec2 point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    constexpr bool containsStrictly(Vec2 point) const {
        return point.x > minX() && point.x < maxX() && point.y > minY() && point.y < maxY();
    }
    constexpr bool intersects(const Rect& other) const {
        return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
    }
    // Whether the two share more than `tolerance` along both axes: boxes that touch, or overlap by a rounding, do not.
    constexpr bool overlaps(const Rect& other, float tolerance) const {
        return std::min(maxX(), other.maxX()) - std::max(minX(), other.minX()) > tolerance &&
               std::min(maxY(), other.maxY()) - std::max(minY(), other.minY()) > tolerance;
    }
    // Whether this lies inside `outer`, passing none of its sides by more than `tolerance`.
    constexpr bool liesWithin(const Rect& outer, float tolerance = 0) const {
        return minX() >= outer.minX() - tolerance && maxX() <= outer.maxX() + tolerance &&
               minY() >= outer.minY() - tolerance && maxY() <= outer.maxY() + tolerance;
    }

    // The shortest way from one to the other; 0 where they meet or overlap.
    float distanceTo(const Rect& other) const {
        const float dx = std::max({minX() - other.maxX(), 0.f, other.minX() - maxX()});
        const float dy = std::max({minY() - other.maxY(), 0.f, other.minY() - maxY()});
        return std::sqrt(dx * dx + dy * dy);
    }

    // Of size 0 along an axis on which the two do not meet.
    constexpr Rect intersection(const Rect& other) const {
        const float left = std::max(minX(), other.minX());
        const float bottom = std::max(minY(), other.minY());
        return {left, bottom, std::max(0.f, std::min(maxX(), other.maxX()) - left),
                std::max(0.f, std::min(maxY(), other.maxY()) - bottom)};
    }

    // The least rectangle that holds both; an empty one adds nothing.
    constexpr Rect unite(const Rect& other) const {
        if (size.isEmpty() || other.size.isEmpty()) {
            return size.isEmpty() ? other : *this;
        }
        const float left = std::min(minX(), other.minX());
        const float bottom = std::min(minY(), other.minY());
        return {left, bottom, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - bottom};
    }
};

} // namespace engine
