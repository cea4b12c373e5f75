#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/render/bounds.h"

namespace engine {

/// Triangle geometry as data: vertices, one texture coordinate per vertex, and triangles as
/// three vertex indices each. Meant to be filled in this order; each setter checks the data
/// against what is there and throws std::invalid_argument for a mismatch (in a handler, that
/// is one error line, and the mesh keeps its previous data).
class Mesh {
  public:
    /// Replaces the vertices. Refused while triangles refer past the new count.
    void setVertices(std::vector<Vec3> vertices);
    /// One per vertex (or none).
    void setTextureCoordinates(std::vector<Vec2> coordinates);
    /// [i0, i1, i2, ...]: a multiple of 3, each index below the vertex count. Clockwise seen
    /// from the side the triangle faces.
    void setTriangles(std::vector<std::int32_t> indices);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec2>& textureCoordinates() const { return textureCoordinates_; }
    const std::vector<std::int32_t>& triangles() const { return triangles_; }
    std::size_t triangleCount() const { return triangles_.size() / 3; }
    /// The box around the vertices, in the mesh's own frame.
    const Bounds& bounds() const { return bounds_; }
    /// Goes up with every change of the data, so that whoever keeps what it derived from a
    /// mesh (its bounds, its GPU copy) knows when to derive it again.
    std::uint64_t revision() const { return revision_; }

  private:
    std::vector<Vec3> vertices_;
    std::vector<Vec2> textureCoordinates_;
    std::vector<std::int32_t> triangles_;
    Bounds bounds_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
