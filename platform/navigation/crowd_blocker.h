#pragma once

#include "platform/math/vec3.h"

namespace engine {

/// A body that the crowd's agents may not walk into, such as a player's character capsule:
/// an upright cylinder. An agent walks up to it and no further, as into a person standing in
/// its way, and slides along it.
struct CrowdBlocker {
    Vec3 base;            ///< centre of its bottom
    float radius = 0.0f;  ///< unit: world units
    float height = 0.0f;  ///< unit: world units
};

/// Where an agent of `radius` and `height` whose feet walk from `from` to `to` stops at
/// `blocker`: at the first touch on the way; for one already touching, wherever the walk does
/// not take it nearer (the part along the blocker is kept); `to` itself when their heights do
/// not overlap or the walk never touches it.
Vec3 stopAtBlocker(Vec3 from, Vec3 to, float radius, float height, const CrowdBlocker& blocker);

}  // namespace engine
