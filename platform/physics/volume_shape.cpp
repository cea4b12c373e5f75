/*
 * Checks a shape description and, if it is usable, makes the Bullet shape and, for the solid
 * kinds, computes its volume. buildShape() dispatches on the variant to one build() overload per
 * shape type, and a refused value comes back as a PhysicsError before a Bullet object is made from
 * it. Boxes, spheres and capsules stand alone, while a mesh shape reads its triangles from a
 * MeshData that travels beside it in the BuiltShape.
 */
#include "platform/physics/volume_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace engine::physics_detail {
namespace {

// Bullet rounds convex shapes by a collision margin that it keeps inside the box's extents;
// a margin larger than the thinnest half extent would turn the box inside out.
constexpr float kDefaultBoxMargin = 0.04f;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::size_t kMaxMeshElements = 1u << 30;  // keeps Bullet's int counts in range

// The finite test is there for infinity, which would pass the comparison; NaN fails both.
bool isPositive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

PhysicsResult<BuiltShape> build(const BoxShape& box) {
    const Vec3 h = box.halfExtents;
    if (!isPositive(h.x) || !isPositive(h.y) || !isPositive(h.z)) {
        return PhysicsError{"a box needs half extents above 0, got (" + std::to_string(h.x) + ", " +
                            std::to_string(h.y) + ", " + std::to_string(h.z) + ")"};
    }
    auto shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
    // Half the thinnest half extent caps the margin: half extents (0.5, 0.02, 0.5) give min(0.04,
    // 0.25, 0.01, 0.25) = 0.01.
    shape->setMargin(std::min({kDefaultBoxMargin, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f}));
    BuiltShape built;
    built.massWeight = 8.0f * h.x * h.y * h.z;
    built.shape = std::move(shape);
    return built;
}

PhysicsResult<BuiltShape> build(const SphereShape& sphere) {
    if (!isPositive(sphere.radius)) {
        return PhysicsError{"a sphere needs a radius above 0, got " +
                            std::to_string(sphere.radius)};
    }
    BuiltShape built;
    built.shape = std::make_unique<btSphereShape>(sphere.radius);
    built.massWeight = 4.0f / 3.0f * kPi * sphere.radius * sphere.radius * sphere.radius;
    return built;
}

PhysicsResult<BuiltShape> build(const CapsuleShape& capsule) {
    const float r = capsule.radius;
    if (!isPositive(r)) {
        return PhysicsError{"a capsule needs a radius above 0, got " + std::to_string(r)};
    }
    if (!std::isfinite(capsule.height) || capsule.height < 0.0f) {
        return PhysicsError{"a capsule needs a height of at least 0, got " +
                            std::to_string(capsule.height)};
    }
    BuiltShape built;
    // Clamped so that a short capsule weighs as much as the sphere makeCapsule() returns for it.
    // Radius 0.5 and height 2 leave 1 m between the caps, so the volume is 0.785 + 0.524 = 1.309
    // m³.
    const float cylinder = std::max(capsule.height - 2.0f * r, 0.0f);
    built.massWeight = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
    built.shape = makeCapsule(r, capsule.height);
    return built;
}

PhysicsResult<BuiltShape> build(const TriangleMeshShape& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        return PhysicsError{
            "a triangle mesh needs three indices per triangle and at least one "
            "triangle, got " +
            std::to_string(mesh.indices.size()) + " indices"};
    }
    if (mesh.vertices.size() > kMaxMeshElements || mesh.indices.size() > kMaxMeshElements) {
        return PhysicsError{"a triangle mesh may have at most " + std::to_string(kMaxMeshElements) +
                            " vertices and indices"};
    }
    auto data = std::make_unique<MeshData>();
    data->vertices.reserve(mesh.vertices.size() * 3);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 v = mesh.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return PhysicsError{"triangle mesh vertex " + std::to_string(i) + " is not finite"};
        }
        data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
    }
    data->indices.reserve(mesh.indices.size());
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        // With no vertices at all, the first index already fails here. An accepted index is below
        // the vertex count, at most 2^30, so the cast to int cannot overflow.
        if (mesh.indices[i] >= mesh.vertices.size()) {
            return PhysicsError{"triangle mesh index " + std::to_string(i) + " is " +
                                std::to_string(mesh.indices[i]) + " but there are only " +
                                std::to_string(mesh.vertices.size()) + " vertices"};
        }
        data->indices.push_back(static_cast<int>(mesh.indices[i]));
    }
    // Bullet keeps these pointers instead of copying the arrays, so both vectors must be complete
    // by now and must not grow afterwards. Moving `data` below moves only the owning pointer, not
    // the buffers.
    data->arrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data->indices.size() / 3), data->indices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh.vertices.size()),
        data->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    BuiltShape built;
    // The shape refers to the arrays without owning them, so the MeshData has to live as long as
    // the shape is used.
    built.shape = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true);
    built.mesh = std::move(data);
    return built;
}

}  // namespace

PhysicsResult<BuiltShape> buildShape(const CollisionShape& shape) {
    return std::visit([](const auto& s) { return build(s); }, shape);
}

std::unique_ptr<btConvexShape> makeCapsule(float radius, float height) {
    // Bullet wants the distance between the cap centres, not the full height: radius 0.5 gives 1
    // for height 2, but -0.2 for height 0.8, which becomes a sphere.
    const float cylinder = height - 2.0f * radius;
    if (cylinder <= 0.0f)
        return std::make_unique<btSphereShape>(radius);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace engine::physics_detail
