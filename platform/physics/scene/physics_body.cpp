/*
 * Passes a body component's activation, settings, velocity and impulses on to the physics service,
 * which holds the actual body. No body handle is kept here: the velocity and impulse calls ask for
 * the object's current body, so one that was rebuilt is picked up by itself.
 */
#include "platform/physics/scene/physics_body.h"

#include "platform/core/engine.h"
#include "platform/physics/scene/physics_service.h"

namespace engine {

void PhysicsBody::onActivated() {
    engine().service<PhysicsService>().attach(*this);
}

void PhysicsBody::onDeactivated() {
    if (PhysicsService* physics = engine().findService<PhysicsService>())
        physics->detach(*this);
}

void PhysicsBody::setKinematic(bool kinematic) {
    // Set before refresh(), because applyBodySettings reads it back through isKinematic().
    kinematic_ = kinematic;
    refresh();
}

void PhysicsBody::refresh() {
    if (PhysicsService* physics = engine().findService<PhysicsService>())
        physics->applyBodySettings(*this);
}

Vec3 PhysicsBody::velocity() const {
    const PhysicsService* physics = engine().findService<PhysicsService>();
    if (physics == nullptr)
        return Vec3::zero();
    return physics->world().linearVelocity(physics->bodyOf(object())).value_or(Vec3::zero());
}

void PhysicsBody::setVelocity(Vec3 velocity) {
    if (PhysicsService* physics = engine().findService<PhysicsService>())
        physics->world().setLinearVelocity(physics->bodyOf(object()), velocity);
}

void PhysicsBody::applyImpulse(Vec3 impulse) {
    PhysicsService* physics = engine().findService<PhysicsService>();
    if (physics == nullptr)
        return;
    const BodyHandle body = physics->bodyOf(object());
    // The pose gives the point the impulse goes through, and its absence means there is no body to
    // push.
    const auto pose = physics->world().bodyPose(body);
    if (pose)
        physics->world().applyImpulse(body, impulse, pose->position);
}

}  // namespace engine
