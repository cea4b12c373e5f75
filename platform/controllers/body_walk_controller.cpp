#include "platform/controllers/body_walk_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/missing_reference_error.h"
#include "platform/core/scene_object.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/physics_body.h"
#include "platform/physics/scene/physics_service.h"

namespace engine {
namespace {

/// Ground this close under the capsule is stood on, not just near; unit: m.
constexpr float kRestingDepth = 0.02f;
/// Rising slower than this, the body is being pushed out of the ground, not jumping; unit:
/// m/s.
constexpr float kRisingSpeed = 1.0f;
/// The ground probe's radius as a share of the capsule's: narrower, so that a wall the
/// capsule leans on is not taken for ground.
constexpr float kProbeShare = 0.9f;

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

void BodyWalkController::begin() {
    body_ = object().findComponent<PhysicsBody>();
    capsule_ = object().findComponent<CapsuleVolume>();
    if (!body_ || !capsule_) {
        throw MissingReferenceError(
            "a BodyWalkController needs a PhysicsBody and a "
            "CapsuleVolume on its object");
    }
    // Upright, facing where the object faced: contacts never turn it from here on, only
    // the look does.
    const Vec3 facing{object().forward().x, 0.0f, object().forward().z};
    object().setRotation(Rotation::lookAlong(facing.length() > 0.0f ? facing : Vec3::forward()));
    body_->lockRotation = true;
    body_->friction = 0.0f;
    body_->refresh();
}

bool BodyWalkController::standsOnSomething(float depth) const {
    const CapsuleVolume& capsule = *capsule_;
    const SceneObject& self = object();
    const Vec3 scale = absolute(self.worldScale());
    const float radius = capsule.radius * std::max(scale.x, scale.z);
    const float span = std::max(capsule.height * scale.y, 2.0f * radius);
    const Vec3 centre = self.position() + self.rotation() * Vec3::scale(capsule.offset, scale);
    const float probe = radius * kProbeShare;
    const Vec3 probeCentre{centre.x, centre.y - span * 0.5f + probe - depth, centre.z};

    const auto& physics = engine().service<PhysicsService>();
    for (const VolumeOverlap& found : physics.volumesInSphere(probeCentre, probe, groundLayers)) {
        if (!found.object.alive())
            continue;
        const SceneObject& other = found.object.get();
        if (&other == &self || other.isDescendantOf(self))
            continue;
        const auto* volume = dynamic_cast<const CollisionVolume*>(
            found.volume.alive() ? &found.volume.get() : nullptr);
        if (volume != nullptr && volume->trigger)
            continue;
        return true;
    }
    return false;
}

void BodyWalkController::walk(const WalkIntent& intent, float seconds) {
    PhysicsBody& body = *body_;
    const Vec3 velocity = body.velocity();
    // Rising fast, it has just left the ground, however near the ground still is.
    grounded_ = velocity.y < kRisingSpeed &&
                standsOnSomething(std::max(speedOrZero(groundCheckDistance), kRestingDepth));
    const Vec3 wanted = wantedVelocity(intent);

    if (grounded_ && intent.jump) {
        const Vec3 along = nextHorizontalVelocity(velocity, wanted, true, seconds);
        body.setVelocity({along.x, speedOrZero(jumpSpeed), along.z});
        grounded_ = false;
        return;
    }
    if (grounded_ && wanted.length() == 0.0f && standsOnSomething(kRestingDepth)) {
        // Frictionless, the body would creep down any slope: stop it and take this step's
        // gravity away.
        body.setVelocity(Vec3::zero());
        if (body.useGravity) {
            const Vec3 gravity = engine().service<PhysicsService>().gravity();
            body.applyImpulse(gravity * (-body.mass * seconds));
        }
        return;
    }
    const Vec3 along = nextHorizontalVelocity(velocity, wanted, grounded_, seconds);
    body.setVelocity({along.x, velocity.y, along.z});
}

void BodyWalkController::halt() {
    grounded_ = false;
    if (body_.alive())
        body_->setVelocity(Vec3::zero());
}

}  // namespace engine
