/*
 * Provides a plain 2D float vector whose arithmetic returns new values, with the compound
 * operators built on the binary ones.
 */
#pragma once

#include <cmath>

namespace engine {

/// A single-precision 2D vector.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: dividing by 0 gives infinities or NaNs.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    // For (3, 4) this is sqrt(9 + 16) = 5.
    float length() const { return std::sqrt(x * x + y * y); }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

}  // namespace engine
