#pragma once

#include "platform/math/vec2.h"

namespace engine {

/// A rectangle on the screen in pixels, (0, 0) at the top-left corner, y downward.
struct PixelRect {
    Vec2 min;  ///< top-left corner
    Vec2 max;  ///< bottom-right corner

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    /// The point at `fraction` of the width and height from the top-left corner.
    Vec2 at(Vec2 fraction) const {
        return {min.x + (max.x - min.x) * fraction.x, min.y + (max.y - min.y) * fraction.y};
    }
    /// The top and left edges belong to the rectangle, the bottom and right ones do not, so
    /// two rectangles side by side never both hold a point. An empty rectangle holds none.
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }

    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
