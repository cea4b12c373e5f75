/*
 * Creates hinge and cone-twist joints between two bodies, and removes or looks them up by handle.
 * Both create methods take the same path: findBodies() checks the handles, anchor and axis, the
 * limits are checked next, frameAlong() builds one joint frame in world space, and that frame is
 * rewritten in the local space of either body for the Bullet constraint. addJoint() then stores
 * the constraint in the world state and links it to both bodies. A refused description returns an
 * error before the state is changed.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "platform/math/vec3.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

namespace engine {

using physics_detail::JointRecord;
using physics_detail::toBullet;
using physics_detail::WorldState;

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Both ends are allowed; NaN and infinity are refused.
bool isAngle(float degrees) {
    return std::isfinite(degrees) && degrees >= 0.0f && degrees <= 180.0f;
}

// A frame at `anchor` whose axis number `axisIndex` (0 = x, 2 = z) points along `axis`.
btTransform frameAlong(Vec3 anchor, Vec3 axis, int axisIndex) {
    // The axis must not be zero, which findBodies() has checked before either caller gets here.
    const btVector3 along = toBullet(axis.normalized());
    btVector3 side, third;
    btPlaneSpace1(along, side, third);
    btMatrix3x3 basis;
    // setValue() takes rows, so the three vectors end up as columns, the images of x, y and z.
    // Both branches list them in the same cyclic order, which keeps the basis a right-handed
    // rotation; swapping `side` and `third` would make it a mirror image.
    if (axisIndex == 0) {
        basis.setValue(along.x(), side.x(), third.x(), along.y(), side.y(), third.y(), along.z(),
                       side.z(), third.z());
    } else {
        basis.setValue(side.x(), third.x(), along.x(), side.y(), third.y(), along.y(), side.z(),
                       third.z(), along.z());
    }
    return btTransform(basis, toBullet(anchor));
}

struct JointBodies {
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
};

PhysicsResult<JointBodies> findBodies(WorldState& state, BodyHandle a, BodyHandle b, Vec3 anchor,
                                      Vec3 axis) {
    auto* ra = state.bodies.find(a);
    auto* rb = state.bodies.find(b);
    if (ra == nullptr || rb == nullptr)
        return PhysicsError{"a joint needs two valid body handles"};
    if (a == b)
        return PhysicsError{"a joint needs two different bodies"};
    // The axis is judged by its normalized form because that is what frameAlong() builds the basis
    // from.
    if (!isFinite(anchor) || !isFinite(axis) || axis.normalized() == Vec3::zero()) {
        return PhysicsError{"a joint needs a finite anchor and a non-zero axis"};
    }
    // Borrowed pointers: the body records keep ownership.
    return JointBodies{ra->rigidBody.get(), rb->rigidBody.get()};
}

JointHandle addJoint(WorldState& state, physics_detail::JointKind kind, BodyHandle a, BodyHandle b,
                     bool connectedCollide, std::unique_ptr<btTypedConstraint> constraint) {
    JointRecord record;
    record.kind = kind;
    record.bodyA = a.index;
    record.bodyB = b.index;
    record.connectedCollide = connectedCollide;
    record.constraint = std::move(constraint);
    // The joint is stored first because both bodies list it by the slot index that add() hands
    // out.
    const JointHandle handle = state.joints.add(std::move(record));
    state.bodies.at(a.index).joints.push_back(handle.index);
    state.bodies.at(b.index).joints.push_back(handle.index);
    // Re-adding body A puts the joint into the world if both bodies are switched on.
    state.refreshMembership(a.index);
    return handle;
}

}  // namespace

PhysicsResult<JointHandle> PhysicsWorld::createHingeJoint(const HingeJointDesc& desc) {
    auto bodies = findBodies(*state_, desc.bodyA, desc.bodyB, desc.anchor, desc.axis);
    if (!bodies)
        return PhysicsError{bodies.error()};
    // Limits are looked at only when `limited` is set. Bullet takes a lower limit above the upper
    // one as no limit at all, so such a pair is refused instead of silently giving a free hinge;
    // equal limits pass and lock the angle.
    if (desc.limited && (!std::isfinite(desc.lowerDegrees) || !std::isfinite(desc.upperDegrees) ||
                         desc.lowerDegrees > desc.upperDegrees)) {
        return PhysicsError{"a hinge's lower limit must not exceed its upper limit, got " +
                            std::to_string(desc.lowerDegrees) + " > " +
                            std::to_string(desc.upperDegrees)};
    }
    const btTransform frame = frameAlong(desc.anchor, desc.axis, 2);  // a hinge turns about z
    btRigidBody& a = *bodies.value().a;
    btRigidBody& b = *bodies.value().b;
    // The inverse body transform turns the world frame into a local one: for an unrotated body at
    // (1, 0, 0), an anchor at (3, 0, 0) becomes (2, 0, 0). Both local frames coincide in the world
    // at this moment, so the bodies' present pose is angle 0 and the limits count from it.
    auto hinge =
        std::make_unique<btHingeConstraint>(a, b, a.getWorldTransform().inverse() * frame,
                                            b.getWorldTransform().inverse() * frame, false);
    if (desc.limited) {
        hinge->setLimit(desc.lowerDegrees * kRadiansPerDegree,
                        desc.upperDegrees * kRadiansPerDegree);
    }
    return addJoint(*state_, physics_detail::JointKind::Hinge, desc.bodyA, desc.bodyB,
                    desc.connectedCollide, std::move(hinge));
}

PhysicsResult<JointHandle> PhysicsWorld::createConeTwistJoint(const ConeTwistJointDesc& desc) {
    auto bodies = findBodies(*state_, desc.bodyA, desc.bodyB, desc.anchor, desc.twistAxis);
    if (!bodies)
        return PhysicsError{bodies.error()};
    if (!isAngle(desc.swingDegrees1) || !isAngle(desc.swingDegrees2) ||
        !isAngle(desc.twistDegrees)) {
        return PhysicsError{"cone-twist limits must lie between 0 and 180 degrees"};
    }
    const btTransform frame = frameAlong(desc.anchor, desc.twistAxis, 0);  // twist is about x
    btRigidBody& a = *bodies.value().a;
    btRigidBody& b = *bodies.value().b;
    auto joint = std::make_unique<btConeTwistConstraint>(
        a, b, a.getWorldTransform().inverse() * frame, b.getWorldTransform().inverse() * frame);
    // Bullet takes each limit as the span to either side of the rest pose, so 45 degrees (0.785
    // rad) of twist allows 45 each way. The rest pose is the one the bodies have now, as with the
    // hinge.
    joint->setLimit(desc.swingDegrees1 * kRadiansPerDegree, desc.swingDegrees2 * kRadiansPerDegree,
                    desc.twistDegrees * kRadiansPerDegree);
    return addJoint(*state_, physics_detail::JointKind::ConeTwist, desc.bodyA, desc.bodyB,
                    desc.connectedCollide, std::move(joint));
}

bool PhysicsWorld::removeJoint(JointHandle joint) {
    if (state_->joints.find(joint) == nullptr)
        return false;
    // removeJointNow() gets a bare slot index, which says nothing about whether the handle is
    // still current, hence the find() before it.
    state_->removeJointNow(joint.index);
    return true;
}

bool PhysicsWorld::isValid(JointHandle joint) const {
    return state_->joints.find(joint) != nullptr;
}

}  // namespace engine
