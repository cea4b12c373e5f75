#pragma once

#include "platform/input/pointer_picker.h"

namespace engine {

/// Picks by collision volumes: the pointer's ray is cast into the physics world, so finding
/// what the pointer is over costs one query instead of a visit to every renderer. It follows
/// the physics rules of ray casts: the layer that rays ignore is never met, trigger volumes
/// only as the world's setting says, and a volume holding the ray's origin (the player's
/// own capsule around the camera) is not met. Without the physics service nothing is picked.
class PhysicsPointerPicker : public PointerPicker {
  public:
    std::optional<PointerHit> pick(Engine& engine, const CameraRay& ray,
                                   float maxDistance) override;
};

/// Makes the engine's pointer service, if it has one, pick through its physics service.
void pickPointerByPhysics(Engine& engine);

}  // namespace engine
