#pragma once

#include "platform/core/component_registry.h"

namespace engine {

/// Registers the physics components: "BoxVolume", "SphereVolume", "CapsuleVolume",
/// "MeshVolume", "PhysicsBody", "HingeLink", "ConeTwistLink", "CharacterCapsule" and
/// "FloorColliders". Scenes that use them need the physics service (addPhysicsService).
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
