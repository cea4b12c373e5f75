#pragma once

#include <vector>

#include "platform/math/vec3.h"

namespace engine {

/// An axis-aligned box: the corners with the smallest and the largest coordinates.
struct Bounds {
    Vec3 min;
    Vec3 max;

    /// The smallest box holding every point; an empty box at the origin for no points.
    static Bounds around(const std::vector<Vec3>& points);

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
