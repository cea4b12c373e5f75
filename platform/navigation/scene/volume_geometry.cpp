/*
 * Turns one collision volume into world-space triangles and hands them to the navigation geometry.
 * The volume's shape, already scaled, is first reduced to triangles in its own frame, with boxes
 * standing in for rounded shapes. Those vertices are then rotated and moved in place by the
 * object's pose before being added. Nothing is kept between calls.
 */
#include "platform/navigation/scene/volume_geometry.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/scene_object.h"

namespace engine {
namespace {

/// A shape's triangles in its own frame: vertices and three indices per triangle.
struct Triangles {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

/// The 12 triangles of a box centred on the origin, each facing out: the bake reads a
/// triangle as facing along (b - a) x (c - a).
Triangles boxTriangles(Vec3 half) {
    Triangles box;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number pick the positive side in x, y and z, so corner 5
        // is (+x, -y, +z). The face table relies on this numbering.
        box.vertices.push_back({(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                (corner & 4) ? half.z : -half.z});
    }
    // Each face as a quad of corner indices going round it.
    constexpr std::array<std::array<std::uint32_t, 4>, 6> kFaces{
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    for (const auto& face : kFaces) {
        for (const auto& triangle :
             {std::array{face[0], face[1], face[2]}, std::array{face[0], face[2], face[3]}}) {
            const Vec3 a = box.vertices[triangle[0]];
            const Vec3 b = box.vertices[triangle[1]];
            const Vec3 c = box.vertices[triangle[2]];
            // The box is centred on the origin, so a + b + c points out through the face, and a
            // negative dot product means the winding faces inward. Corners 0, 1, 3 on the -z face
            // give a normal along +z, so they are stored as 0, 3, 1.
            const bool outward = Vec3::dot(Vec3::cross(b - a, c - a), a + b + c) > 0.0f;
            box.indices.push_back(triangle[0]);
            box.indices.push_back(outward ? triangle[1] : triangle[2]);
            box.indices.push_back(outward ? triangle[2] : triangle[1]);
        }
    }
    return box;
}

Triangles trianglesOf(const CollisionShape& shape) {
    return std::visit(
        [](const auto& s) -> Triangles {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, BoxShape>) {
                return boxTriangles(s.halfExtents);
            } else if constexpr (std::is_same_v<S, SphereShape>) {
                return boxTriangles({s.radius, s.radius, s.radius});
            } else if constexpr (std::is_same_v<S, CapsuleShape>) {
                // The half height never drops below the radius: height 1 with radius 1.5 gives
                // 1.5, not 0.5.
                return boxTriangles({s.radius, std::max(s.height * 0.5f, s.radius), s.radius});
            } else {
                return Triangles{s.vertices, s.indices};
            }
        },
        shape);
}

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

bool appendVolumeGeometry(const CollisionVolume& volume, NavigationGeometry& geometry) {
    const SceneObject& object = volume.object();
    const Vec3 scale = object.worldScale();
    Triangles triangles;
    try {
        // Sizes take the scale without its signs, so a mirrored object still yields positive
        // extents.
        triangles = trianglesOf(volume.scaledShape(absolute(scale)));
    } catch (const std::invalid_argument&) {
        return false;
    }
    const Rotation rotation = object.rotation();
    // The offset keeps the scale's signs: 1 along x under a scale of -2 lands at -2 on the
    // object's own x axis. The vertices below already carry the scale and must not be scaled
    // again.
    const Vec3 origin = object.position() + rotation * Vec3::scale(volume.offset, scale);
    for (Vec3& vertex : triangles.vertices)
        vertex = origin + rotation * vertex;
    return geometry.addTriangles(triangles.vertices, triangles.indices, GeometryRole::Walkable);
}

}  // namespace engine
