#pragma once

#include <cmath>

#include "platform/math/vec3.h"

namespace engine::physics_detail {

/// Bullet asserts or spreads NaNs through the whole world on a non-finite input, so every
/// entry point of the physics world checks its vectors with this first.
inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine::physics_detail
