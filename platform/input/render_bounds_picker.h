#pragma once

#include "platform/input/pointer_picker.h"
#include "platform/render/bounds.h"

namespace engine {

class SceneObject;
class Mesh;

/// Picks by what is drawn: the world box around each shown mesh (a switched-on MeshRenderer
/// with a mesh in its object's MeshHolder). A box that holds the ray's origin is not hit, as
/// a collision volume around the camera would not be.
class RenderBoundsPicker : public PointerPicker {
  public:
    std::optional<PointerHit> pick(Engine& engine, const CameraRay& ray,
                                   float maxDistance) override;
};

/// The axis-aligned world box around `mesh` placed by `object`'s position, rotation and scale.
Bounds worldBounds(const SceneObject& object, const Mesh& mesh);

/// Where along `ray` it enters `box`, if it does so within [0, maxDistance]; nothing when the
/// ray starts inside the box.
std::optional<float> rayEntersBox(const CameraRay& ray, const Bounds& box, float maxDistance);

}  // namespace engine
