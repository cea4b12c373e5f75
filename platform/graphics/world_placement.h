#pragma once

#include "platform/core/scene_object.h"
#include "platform/graphics/matrix4.h"

namespace engine {

/// The object's placement in the world as one matrix: its local placements composed up the
/// parent chain, exact also where a rotated parent scales its axes unequally (which world
/// position, rotation and scale alone cannot express).
Matrix4 worldMatrixOf(const SceneObject& object);

}  // namespace engine
