#pragma once

#include <unordered_map>

#include "platform/core/scene_object.h"
#include "platform/graphics/matrix4.h"

namespace engine {

/// The object's placement in the world as one matrix: its local placements composed up the
/// parent chain, exact also where a rotated parent scales its axes unequally (which world
/// position, rotation and scale alone cannot express).
Matrix4 worldMatrixOf(const SceneObject& object);

/// World matrices of many objects in one frame, each parent's composed once: thousands of
/// wall pieces under one parent share the parent's part. Valid while nothing moves.
class WorldPlacements {
  public:
    Matrix4 of(const SceneObject& object);

  private:
    /// Parents only: the objects asked for are mostly leaves, asked for once.
    const Matrix4& parentMatrix(const SceneObject& parent);

    std::unordered_map<const SceneObject*, Matrix4> parents_;
    /// The parent asked for last: the pieces under one parent come one after the other.
    const SceneObject* lastParent_ = nullptr;
    const Matrix4* lastParentMatrix_ = nullptr;
};

}  // namespace engine
