#pragma once

// Turns a collision shape description into a Bullet shape. Private to the physics folder.

#include <memory>

#include "platform/physics/physics_result.h"
#include "platform/physics/volume_desc.h"
#include "platform/physics/world_state.h"

namespace engine::physics_detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshData> mesh;  ///< set for triangle meshes
    float massWeight = 0.0f;         ///< the shape's volume in m³; 0 for a mesh
};

/// Validates the description once and builds its shape; refused with the faulty value named.
PhysicsResult<BuiltShape> buildShape(const CollisionShape& shape);

/// A Bullet capsule of full height `height` (caps included), a sphere when too short.
std::unique_ptr<btConvexShape> makeCapsule(float radius, float height);

}  // namespace engine::physics_detail
