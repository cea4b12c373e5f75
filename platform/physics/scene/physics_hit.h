#pragma once

#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/math/vec3.h"

namespace engine {

/// What a ray cast, line cast or sphere sweep met first.
struct PhysicsHit {
    ObjectRef object;       ///< the object carrying the volume
    ComponentRef volume;    ///< the collision volume (or character capsule) that was met
    Vec3 point;             ///< contact point in world space
    Vec3 normal;            ///< surface normal at the point, unit length, facing the query
    float distance = 0.0f;  ///< from the query's origin along its direction (unit: m)
};

/// One volume found by a sphere overlap.
struct VolumeOverlap {
    ObjectRef object;
    ComponentRef volume;
};

}  // namespace engine
