#pragma once

#include <cstdint>

#include "platform/math/vec2.h"

namespace engine {

/// A point of an integer grid: two signed 32-bit coordinates.
struct IntVec2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr IntVec2() = default;
    constexpr IntVec2(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}

    /// Exact conversion: every 32-bit value that a layout uses fits a float's 24-bit mantissa.
    Vec2 toVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr IntVec2 operator+(IntVec2 o) const { return {x + o.x, y + o.y}; }
    constexpr IntVec2 operator-(IntVec2 o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const IntVec2&) const = default;
};

}  // namespace engine
