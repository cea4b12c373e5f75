#pragma once

#include <cstdint>

#include "dungeon/grid_arithmetic.h"

namespace dungeon {

/// A single-precision point or offset in the dungeon plane.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

/// A point of the dungeon grid. Addition and subtraction saturate at the 32-bit limits, so
/// extreme layout parameters give clamped corners instead of overflowing.
struct IntVec2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr IntVec2() = default;
    constexpr IntVec2(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}

    constexpr IntVec2 operator+(IntVec2 o) const {
        return {saturatingAdd(x, o.x), saturatingAdd(y, o.y)};
    }
    constexpr IntVec2 operator-(IntVec2 o) const {
        return {saturatingSub(x, o.x), saturatingSub(y, o.y)};
    }
    constexpr bool operator==(const IntVec2&) const = default;

    /// Rounds to the nearest float; exact for every coordinate below 2^24 in magnitude.
    constexpr Vec2 toVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

}  // namespace dungeon
