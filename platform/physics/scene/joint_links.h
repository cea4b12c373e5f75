#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"
#include "platform/physics/physics_handle.h"
#include "platform/physics/physics_result.h"

namespace engine {

class PhysicsWorld;

/// The base of the joint components: joins the body of its object to the body of
/// `connectedBody` (an object carrying a PhysicsBody or volumes) at `anchor`. A ragdoll is
/// child objects with bodies, volumes and joints to their neighbours.
///
/// The joint is made at the first physics step at which both bodies exist, with the anchor and
/// axes where the objects stand then, and made again whenever one of the bodies is rebuilt.
/// Scene fields of every joint: "connectedBody", "anchor", "connectedCollide".
class JointLink : public Component {
  public:
    ObjectRef connectedBody;        ///< the other body's object
    Vec3 anchor;                    ///< in this object's local frame
    bool connectedCollide = false;  ///< whether the two bodies still collide with each other

    bool joined() const { return !handle_.isNull(); }

    void onActivated() override;
    void onDeactivated() override;

  protected:
    /// Makes the joint between the body `self` of this object and `other`, with the anchor
    /// and axes where this object stands now.
    virtual PhysicsResult<JointHandle> makeIn(PhysicsWorld& world, BodyHandle self,
                                              BodyHandle other) const = 0;

    template <typename C>
    static void describeLink(TypeBuilder<C>& type) {
        type.field("connectedBody", &JointLink::connectedBody)
            .field("anchor", &JointLink::anchor)
            .field("connectedCollide", &JointLink::connectedCollide);
    }

  private:
    friend class PhysicsService;

    JointHandle handle_;
    bool refused_ = false;  ///< the world refused it; not tried again until switched on anew
};

/// A hinge: the bodies turn about `axis` (this object's local frame) through the anchor, within
/// lowerDegrees..upperDegrees when limited. A knee, an elbow, a door.
class HingeLink : public JointLink {
  public:
    Vec3 axis{1.0f, 0.0f, 0.0f};
    bool limited = false;
    float lowerDegrees = -90.0f;
    float upperDegrees = 90.0f;

    static void describe(TypeBuilder<HingeLink>& type) {
        describeLink(type);
        type.field("axis", &HingeLink::axis)
            .field("limited", &HingeLink::limited)
            .field("lowerDegrees", &HingeLink::lowerDegrees)
            .field("upperDegrees", &HingeLink::upperDegrees);
    }

  protected:
    PhysicsResult<JointHandle> makeIn(PhysicsWorld& world, BodyHandle self,
                                      BodyHandle other) const override;
};

/// A ball joint whose twist axis (this object's local frame) swings within a cone and twists
/// within a limit: a shoulder, a hip, a neck.
class ConeTwistLink : public JointLink {
  public:
    Vec3 twistAxis{0.0f, 1.0f, 0.0f};
    float swingDegrees1 = 45.0f;
    float swingDegrees2 = 45.0f;
    float twistDegrees = 30.0f;

    static void describe(TypeBuilder<ConeTwistLink>& type) {
        describeLink(type);
        type.field("twistAxis", &ConeTwistLink::twistAxis)
            .field("swingDegrees1", &ConeTwistLink::swingDegrees1)
            .field("swingDegrees2", &ConeTwistLink::swingDegrees2)
            .field("twistDegrees", &ConeTwistLink::twistDegrees);
    }

  protected:
    PhysicsResult<JointHandle> makeIn(PhysicsWorld& world, BodyHandle self,
                                      BodyHandle other) const override;
};

}  // namespace engine
