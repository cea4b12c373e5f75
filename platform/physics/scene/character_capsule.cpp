/*
 * Keeps a walking capsule's fields and its counterpart in the physics world in step. Activation
 * attaches it to the physics service and deactivation detaches it; in between, calls look the
 * service up afresh and reach the world through handle_. Without a service, setters still store
 * what the component has a field for, and queries fall back to false or zero.
 */
#include "platform/physics/scene/character_capsule.h"

#include "platform/core/engine.h"
#include "platform/physics/scene/physics_service.h"

namespace engine {

void CharacterCapsule::onActivated() {
    engine().service<PhysicsService>().attach(*this);
}

void CharacterCapsule::onDeactivated() {
    if (PhysicsService* physics = engine().findService<PhysicsService>())
        physics->detach(*this);
}

void CharacterCapsule::setHeight(float height) {
    PhysicsService* physics = engine().findService<PhysicsService>();
    if (physics == nullptr || handle_.isNull()) {
        height_ = height;
        return;
    }
    // A height the world refuses leaves height_ unchanged, so the field keeps matching the capsule
    // in use.
    if (!physics->world().setCharacterHeight(handle_, height))
        return;
    height_ = height;
    // Resizing about the feet shifts the centre: going from 2.0 to 1.0 lowers it by 0.5, which the
    // object must take over.
    physics->followCapsule(*this);
}

CharacterMoveResult CharacterCapsule::move(Vec3 displacement) {
    PhysicsService* physics = engine().findService<PhysicsService>();
    if (physics == nullptr || handle_.isNull())
        return {};
    // The object may have been put somewhere by a script since the last step.
    physics->placeCapsule(*this);
    const auto moved = physics->world().moveCharacter(handle_, displacement);
    // Runs even when the move gave no result; the caller then gets a default CharacterMoveResult.
    physics->followCapsule(*this);
    return moved.value_or(CharacterMoveResult{});
}

bool CharacterCapsule::grounded() const {
    const PhysicsService* physics = engine().findService<PhysicsService>();
    return physics != nullptr && physics->world().characterGrounded(handle_).value_or(false);
}

float CharacterCapsule::verticalSpeed() const {
    const PhysicsService* physics = engine().findService<PhysicsService>();
    return physics == nullptr ? 0.0f
                              : physics->world().characterVerticalSpeed(handle_).value_or(0.0f);
}

void CharacterCapsule::setVerticalSpeed(float speed) {
    if (PhysicsService* physics = engine().findService<PhysicsService>())
        physics->world().setCharacterVerticalSpeed(handle_, speed);
}

void CharacterCapsule::setUseGravity(bool on) {
    useGravity = on;
    if (PhysicsService* physics = engine().findService<PhysicsService>())
        physics->world().setCharacterUsesGravity(handle_, on);
}

}  // namespace engine
