#pragma once

#include <cstdint>

#include "platform/math/vec3.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_layers.h"

namespace engine {

/// How to make a character controller: an upright capsule moved by explicit displacements.
struct CharacterDesc {
    Vec3 feet;                ///< bottom of the capsule in world space (unit: m)
    float radius = 0.5f;      ///< unit: m, > 0
    float height = 2.0f;      ///< full height, caps included; below 2 × radius it is a sphere
    float stepHeight = 0.3f;  ///< tallest ledge climbed without jumping (unit: m, >= 0)
    float maxSlopeDegrees = 45.0f;  ///< steepest ground that counts as floor, 0..89
    bool useGravity = true;         ///< the world's fixed step makes it fall while not grounded
    int layer = PhysicsLayers::kDefaultLayer;
    LayerMask collidesWith = LayerMask::all();
    std::uint64_t userData = 0;  ///< handed back in hits and trigger events of its capsule
};

/// What a character's move ran into.
struct CharacterMoveResult {
    bool grounded = false;  ///< standing on walkable ground afterwards
    bool hitSides = false;  ///< blocked or deflected sideways
    bool hitAbove = false;  ///< stopped by a ceiling
};

}  // namespace engine
