#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/vec3.h"

namespace engine {

/// A walkable route over a navigation surface: the corners an agent turns at.
struct NavigationPath {
    /// From the start (snapped onto the surface) to the end, at least one point.
    std::vector<Vec3> corners;
    /// False when the destination cannot be reached: the path then ends at the reachable
    /// point closest to it.
    bool complete = false;

    /// Sum of the segment lengths, unit: world units.
    float length() const {
        float total = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            total += Vec3::distance(corners[i - 1], corners[i]);
        }
        return total;
    }
};

}  // namespace engine
