/*
 * Attaches joint components to the physics service and builds the world joint for each kind. The
 * makeIn overrides fill a description from the fields and the object's present placement, then
 * return the world's result, failure included, without storing the handle themselves.
 */
#include "platform/physics/scene/joint_links.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/scene/physics_service.h"

namespace engine {

void JointLink::onActivated() {
    engine().service<PhysicsService>().attach(*this);
}

void JointLink::onDeactivated() {
    if (PhysicsService* physics = engine().findService<PhysicsService>())
        physics->detach(*this);
}

PhysicsResult<JointHandle> HingeLink::makeIn(PhysicsWorld& world, BodyHandle self,
                                             BodyHandle other) const {
    HingeJointDesc desc;
    // The connected body goes in as A and this object's own body as B; swapping them would change
    // which body the limits are measured from.
    desc.bodyA = other;
    desc.bodyB = self;
    desc.anchor = object().toWorldPoint(anchor);
    // An axis is a direction, so it is only rotated: turned 90 degrees about z, (1, 0, 0) becomes
    // (0, 1, 0) wherever the object stands.
    desc.axis = object().rotation() * axis;
    desc.limited = limited;
    desc.lowerDegrees = lowerDegrees;
    desc.upperDegrees = upperDegrees;
    desc.connectedCollide = connectedCollide;
    return world.createHingeJoint(desc);
}

PhysicsResult<JointHandle> ConeTwistLink::makeIn(PhysicsWorld& world, BodyHandle self,
                                                 BodyHandle other) const {
    ConeTwistJointDesc desc;
    desc.bodyA = other;
    desc.bodyB = self;
    desc.anchor = object().toWorldPoint(anchor);
    desc.twistAxis = object().rotation() * twistAxis;
    desc.swingDegrees1 = swingDegrees1;
    desc.swingDegrees2 = swingDegrees2;
    desc.twistDegrees = twistDegrees;
    desc.connectedCollide = connectedCollide;
    return world.createConeTwistJoint(desc);
}

}  // namespace engine
