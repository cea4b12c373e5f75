#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_pose.h"

namespace engine {

/// A box given by its half extents (unit: m, each > 0).
struct BoxShape {
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
};

/// A sphere (unit: m, radius > 0).
struct SphereShape {
    float radius = 0.5f;
};

/// A capsule along the local y axis. `height` is the full height, caps included (unit: m);
/// a height below 2 × radius gives a sphere of that radius.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
};

/// A fixed triangle mesh: `indices` holds three vertex indices per triangle. Only bodies that
/// physics never moves by itself (static or kinematic) may carry one.
struct TriangleMeshShape {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

using CollisionShape = std::variant<BoxShape, SphereShape, CapsuleShape, TriangleMeshShape>;

/// How to make a collision volume on a body.
struct VolumeDesc {
    CollisionShape shape = BoxShape{};
    PhysicsPose offset;                         ///< relative to the body's pose
    bool isTrigger = false;                     ///< reports contacts instead of blocking
    bool enabled = true;                        ///< a switched-off volume takes part in nothing
    int layer = PhysicsLayers::kDefaultLayer;   ///< 0..31
    LayerMask collidesWith = LayerMask::all();  ///< two volumes meet when each one's mask holds
                                                ///< the other's layer
    std::uint64_t userData = 0;  ///< opaque to physics; handed back in hits and events
};

}  // namespace engine
