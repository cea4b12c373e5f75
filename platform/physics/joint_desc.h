#pragma once

#include "platform/math/vec3.h"
#include "platform/physics/physics_handle.h"

namespace engine {

/// A hinge between two bodies: they share `anchor` and may turn only about `axis`, both
/// given in world space at the moment the joint is made.
struct HingeJointDesc {
    BodyHandle bodyA;
    BodyHandle bodyB;
    Vec3 anchor;                  ///< unit: m, world space
    Vec3 axis{1.0f, 0.0f, 0.0f};  ///< world space, need not be unit length
    bool limited = false;
    float lowerDegrees = -90.0f;    ///< turn of B relative to A about the axis
    float upperDegrees = 90.0f;     ///< >= lowerDegrees
    bool connectedCollide = false;  ///< whether the two bodies still collide with each other
};

/// A ball joint with a cone limit on the swing of the twist axis and a limit on the twist
/// about it: a shoulder, a hip, a neck. Anchor and axis in world space at creation.
struct ConeTwistJointDesc {
    BodyHandle bodyA;
    BodyHandle bodyB;
    Vec3 anchor;                       ///< unit: m, world space
    Vec3 twistAxis{0.0f, 1.0f, 0.0f};  ///< world space, need not be unit length
    float swingDegrees1 = 45.0f;       ///< 0..180, swing limit in one plane through the axis
    float swingDegrees2 = 45.0f;       ///< 0..180, swing limit in the plane across it
    float twistDegrees = 30.0f;        ///< 0..180, turn limit about the axis
    bool connectedCollide = false;
};

}  // namespace engine
