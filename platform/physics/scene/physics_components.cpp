/*
 * Pairs each physics component type with the string it is registered under, so a class can be
 * renamed without touching scenes, while a changed string no longer matches the scenes written
 * with the old one.
 */
#include "platform/physics/scene/physics_components.h"

#include "platform/physics/scene/character_capsule.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/floor_colliders.h"
#include "platform/physics/scene/joint_links.h"
#include "platform/physics/scene/physics_body.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<BoxVolume>("BoxVolume");
    registry.add<SphereVolume>("SphereVolume");
    registry.add<CapsuleVolume>("CapsuleVolume");
    registry.add<MeshVolume>("MeshVolume");
    registry.add<PhysicsBody>("PhysicsBody");
    registry.add<HingeLink>("HingeLink");
    registry.add<ConeTwistLink>("ConeTwistLink");
    registry.add<CharacterCapsule>("CharacterCapsule");
    registry.add<FloorColliders>("FloorColliders");
}

}  // namespace engine
