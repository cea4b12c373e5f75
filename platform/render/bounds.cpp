/*
 * Grows a box around a list of points in one pass, axis by axis.
 */
#include "platform/render/bounds.h"

#include <algorithm>

namespace engine {

Bounds Bounds::around(const std::vector<Vec3>& points) {
    if (points.empty())
        return {};
    // Starting at the first point, not at zero, keeps the origin out: points at x 2 and 3 give 2
    // to 3, not 0 to 3.
    Bounds box{points.front(), points.front()};
    for (const Vec3& p : points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

}  // namespace engine
