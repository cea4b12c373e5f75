#include "platform/navigation/navigation_geometry.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool isUsableVertex(Vec3 v) {
    const auto usable = [](float c) {
        return std::isfinite(c) && std::fabs(c) <= NavigationGeometry::kMaxCoordinate;
    };
    return usable(v.x) && usable(v.y) && usable(v.z);
}

// The bake hands vertex and triangle counts to the voxeliser as int.
constexpr std::size_t kMaxElements = static_cast<std::size_t>(std::numeric_limits<int>::max());

}  // namespace

bool NavigationGeometry::addTriangles(std::span<const Vec3> vertices,
                                      std::span<const std::uint32_t> indices, GeometryRole role) {
    if (indices.size() % 3 != 0) {
        return false;
    }
    if (vertices_.size() + vertices.size() > kMaxElements ||
        indices_.size() + indices.size() > kMaxElements) {
        return false;
    }
    for (const Vec3 v : vertices) {
        if (!isUsableVertex(v)) {
            return false;
        }
    }
    for (const std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            return false;
        }
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (const std::uint32_t index : indices) {
        indices_.push_back(base + index);
    }
    roles_.insert(roles_.end(), indices.size() / 3, role);
    return true;
}

bool NavigationGeometry::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, GeometryRole role) {
    const std::array<Vec3, 4> vertices{a, b, c, d};
    constexpr std::array<std::uint32_t, 6> kIndices{0, 1, 2, 0, 2, 3};
    return addTriangles(vertices, kIndices, role);
}

bool NavigationGeometry::addBox(Vec3 min, Vec3 max, GeometryRole role) {
    if (!(min.x <= max.x && min.y <= max.y && min.z <= max.z)) {
        return false;
    }
    // Corner i has x from bit 0, y from bit 1, z from bit 2 (0 = min, 1 = max).
    std::array<Vec3, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = {(i & 1u) != 0 ? max.x : min.x, (i & 2u) != 0 ? max.y : min.y,
                      (i & 4u) != 0 ? max.z : min.z};
    }
    // Each face as a quad wound clockwise seen from outside, so its normal points outward.
    constexpr std::array<std::uint32_t, 36> kIndices{
        2, 6, 7, 2, 7, 3,  // top (+y)
        0, 1, 5, 0, 5, 4,  // bottom (-y)
        1, 3, 7, 1, 7, 5,  // +x
        0, 4, 6, 0, 6, 2,  // -x
        4, 5, 7, 4, 7, 6,  // +z
        0, 2, 3, 0, 3, 1,  // -z
    };
    return addTriangles(corners, kIndices, role);
}

void NavigationGeometry::clear() {
    vertices_.clear();
    indices_.clear();
    roles_.clear();
}

}  // namespace engine
