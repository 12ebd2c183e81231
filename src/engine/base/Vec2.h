/*
 * Plane vector arithmetic and angle conversion, passed by value and mostly usable at compile time.
 * The compound operators are written in terms of the plain ones, and lengths and distances come
 * from the dot product, so each formula stands in one place.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace engine {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr float toRadians(float degrees) {
    return degrees * (kPi / 180);
}

constexpr float toDegrees(float radians) {
    return radians * (180 / kPi);
}

// A point or a direction, with y up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked; normalized() tests for 0 before it divides.
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vec2& operator/=(float divisor) { return *this = *this / divisor; }
    // Compares exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Positive when `other` lies counterclockwise from this one: (1, 0) and (0, 1) give 1.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    constexpr float lengthSquared() const { return dot(*this); }
    // Spares the square root, which is enough for comparing distances.
    constexpr float distanceSquared(Vec2 other) const { return (other - *this).lengthSquared(); }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(Vec2 other) const { return (other - *this).length(); }
    // The fraction is not clamped: from (0, 0) to (10, 0), 1.5 gives (15, 0).
    constexpr Vec2 lerp(Vec2 target, float fraction) const { return *this + (target - *this) * fraction; }

    // (0, 0) stays (0, 0).
    Vec2 normalized() const {
        const float size = length();
        return size > 0 ? *this / size : Vec2();
    }
};

constexpr Vec2 operator*(float factor, Vec2 vector) {
    return vector * factor;
}

constexpr Vec2 kAnchorMiddle{0.5f, 0.5f};

} // namespace engine
