#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/vec3.h"

namespace engine {

/// What a triangle of the baked geometry stands for.
enum class GeometryRole : std::uint8_t {
    Walkable,  ///< floor that agents may stand on, if it is flat enough
    Obstacle,  ///< solid that blocks and is never stood on (walls, pillars, crates)
};

/// The world-space triangle soup a navigation surface is baked from.
///
/// Triangles keep the engine's mesh winding: a triangle faces up when
/// (b - a) x (c - a) points up, which is how the level builder winds its floors. A walkable
/// triangle that faces down or is steeper than the bake's max slope becomes an obstacle.
/// Every add either appends all of its input or, on bad input, nothing.
class NavigationGeometry {
  public:
    /// Appends a mesh. `indices` holds three entries per triangle, each an index into
    /// `vertices`. Refused (false, nothing added) when an index is out of range, the index
    /// count is not a multiple of 3, or a vertex is not finite or lies beyond
    /// kMaxCoordinate.
    [[nodiscard]] bool addTriangles(std::span<const Vec3> vertices,
                                    std::span<const std::uint32_t> indices, GeometryRole role);

    /// Appends a quad as two triangles a-b-c and a-c-d; it faces up when a, b, c, d run
    /// clockwise seen from above. Refused like addTriangles.
    [[nodiscard]] bool addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, GeometryRole role);

    /// Appends an axis-aligned box with outward-facing sides. Refused like addTriangles, and
    /// when `min` exceeds `max` on any axis.
    [[nodiscard]] bool addBox(Vec3 min, Vec3 max, GeometryRole role);

    void clear();

    const std::vector<Vec3>& vertices() const { return vertices_; }
    /// Three vertex indices per triangle.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    /// One role per triangle.
    const std::vector<GeometryRole>& roles() const { return roles_; }
    std::size_t triangleCount() const { return roles_.size(); }
    bool empty() const { return roles_.empty(); }

    /// The same triangles with the same roles, in the same order.
    bool operator==(const NavigationGeometry&) const = default;

    /// Largest accepted coordinate magnitude (world units). Keeps every derived cell and tile
    /// index far inside the integer range.
    static constexpr float kMaxCoordinate = 1.0e6f;

  private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<GeometryRole> roles_;
};

}  // namespace engine
