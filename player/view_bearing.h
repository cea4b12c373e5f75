#pragma once

#include "platform/core/scene_object.h"
#include "platform/math/vec3.h"

namespace player {

/// The direction of `target` as seen from `view` on the ground plane, in degrees clockwise
/// from the view's heading, -180 to 180: 0 ahead, 90 to the right, 180 behind. A target
/// straight above or below, or at the view's place, lies ahead.
float bearingFrom(const engine::SceneObject& view, engine::Vec3 target);

}  // namespace player
