#pragma once

#include <optional>

#include "platform/core/object_ref.h"
#include "platform/render/camera.h"

namespace engine {

class Engine;

/// What a pointer ray met first.
struct PointerHit {
    ObjectRef object;
    float distance = 0.0f;  ///< along the ray from its origin; unit: m
};

/// Finds the object the pointer points at: the nearest one that a ray from the main camera
/// meets. The pointer service asks once a frame; the engine's physics can stand in for the
/// render bounds by casting into its collision volumes.
class PointerPicker {
  public:
    virtual ~PointerPicker() = default;
    /// The nearest object of the active scene within `maxDistance` (m) along `ray`, if any.
    virtual std::optional<PointerHit> pick(Engine& engine, const CameraRay& ray,
                                           float maxDistance) = 0;
};

}  // namespace engine
