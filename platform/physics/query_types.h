#pragma once

#include <cstdint>

#include "platform/math/vec3.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_handle.h"

namespace engine {

/// Whether a query may hit trigger volumes.
enum class TriggerHits : std::uint8_t {
    WorldSetting,  ///< follow PhysicsWorld::queriesHitTriggers()
    Include,
    Ignore,
};

/// Which volumes a query considers.
struct QueryFilter {
    LayerMask layers = LayerMask::all();
    TriggerHits triggers = TriggerHits::WorldSetting;
};

/// The nearest volume met by a ray, line or sweep.
struct QueryHit {
    VolumeHandle volume;
    std::uint64_t userData = 0;
    Vec3 point;             ///< contact point in world space
    Vec3 normal;            ///< surface normal at the point, unit length, facing the query
    float distance = 0.0f;  ///< from the query's origin along its direction (unit: m)
};

/// One volume found by an overlap query.
struct OverlapHit {
    VolumeHandle volume;
    std::uint64_t userData = 0;
};

}  // namespace engine
