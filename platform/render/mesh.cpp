/*
 * Keeps three lists that must fit together: triangle indices stay below the vertex count, and
 * texture coordinates are either absent or one per vertex. Each setter checks its argument first
 * and stores it afterwards, so a throw leaves the mesh and its revision unchanged. Vertices come
 * first when filling a mesh, because the other two setters compare against their count.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

void Mesh::setVertices(std::vector<Vec3> vertices) {
    // Checking the largest index covers them all, since setTriangles lets no negative one in. With
    // a largest index of 3, four vertices pass and three are refused; without triangles any count
    // passes.
    const auto largest = std::max_element(triangles_.begin(), triangles_.end());
    if (largest != triangles_.end() && static_cast<std::size_t>(*largest) >= vertices.size()) {
        throw std::invalid_argument("a mesh's triangles refer to vertex " +
                                    std::to_string(*largest) + " but only " +
                                    std::to_string(vertices.size()) + " vertices were given");
    }
    vertices_ = std::move(vertices);
    // The bounds are stored, not computed on demand, so they must be renewed wherever the vertices
    // change.
    bounds_ = Bounds::around(vertices_);
    ++revision_;
    // A new list of the same length keeps the coordinates, so moving the vertices of a mesh does
    // not lose its texturing.
    if (!textureCoordinates_.empty() && textureCoordinates_.size() != vertices_.size()) {
        textureCoordinates_.clear();  // they belonged to the old vertices
    }
}

void Mesh::setTextureCoordinates(std::vector<Vec2> coordinates) {
    // An empty list is accepted for any mesh and removes the coordinates.
    if (!coordinates.empty() && coordinates.size() != vertices_.size()) {
        throw std::invalid_argument("a mesh needs one texture coordinate per vertex: " +
                                    std::to_string(coordinates.size()) + " given for " +
                                    std::to_string(vertices_.size()) + " vertices");
    }
    textureCoordinates_ = std::move(coordinates);
    ++revision_;
}

void Mesh::setTriangles(std::vector<std::int32_t> indices) {
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("a mesh's triangle list needs three indices per triangle; " +
                                    std::to_string(indices.size()) + " given");
    }
    for (const std::int32_t index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
            throw std::invalid_argument("a mesh triangle refers to vertex " +
                                        std::to_string(index) + " of " +
                                        std::to_string(vertices_.size()));
        }
    }
    triangles_ = std::move(indices);
    ++revision_;
}

}  // namespace engine
