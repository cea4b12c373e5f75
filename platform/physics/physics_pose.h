#pragma once

#include "platform/math/rotation.h"
#include "platform/math/vec3.h"

namespace engine {

/// A position and orientation in world space, or relative to a body when used as an offset.
struct PhysicsPose {
    Vec3 position;
    Rotation rotation;

    constexpr bool operator==(const PhysicsPose&) const = default;
};

}  // namespace engine
