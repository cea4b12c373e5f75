#include "platform/controllers/capsule_walk_controller.h"

#include "platform/core/engine.h"
#include "platform/core/missing_reference_error.h"
#include "platform/core/scene_object.h"
#include "platform/physics/scene/character_capsule.h"
#include "platform/physics/scene/physics_service.h"

namespace engine {

void CapsuleWalkController::begin() {
    capsule_ = object().findComponent<CharacterCapsule>();
    if (!capsule_)
        throw MissingReferenceError(
            "a CapsuleWalkController needs a CharacterCapsule on its object");
}

bool CapsuleWalkController::isGrounded() const {
    return capsule_.alive() && capsule_->grounded();
}

void CapsuleWalkController::walk(const WalkIntent& intent, float seconds) {
    CharacterCapsule& capsule = *capsule_;
    if (!CanMove) {
        horizontalVelocity_ = Vec3::zero();
        // The physics step that follows adds one step of gravity to this speed before it
        // moves the capsule: start it there with that step taken away, and it stays put.
        const float gravity = engine().service<PhysicsService>().gravity().y;
        capsule.setVerticalSpeed(capsule.useGravity ? -gravity * seconds : 0.0f);
        return;
    }
    const bool grounded = capsule.grounded();
    horizontalVelocity_ =
        nextHorizontalVelocity(horizontalVelocity_, wantedVelocity(intent), grounded, seconds);
    if (grounded && intent.jump)
        capsule.setVerticalSpeed(speedOrZero(jumpSpeed));
    if (horizontalVelocity_.length() == 0.0f || seconds <= 0.0f)
        return;
    const Vec3 before = object().position();
    capsule.move(horizontalVelocity_ * seconds);
    // What a wall took away is gone from the momentum too.
    const Vec3 moved = object().position() - before;
    horizontalVelocity_ = Vec3{moved.x, 0.0f, moved.z} / seconds;
}

void CapsuleWalkController::halt() {
    horizontalVelocity_ = Vec3::zero();
    if (capsule_.alive())
        capsule_->setVerticalSpeed(0.0f);
}

}  // namespace engine
