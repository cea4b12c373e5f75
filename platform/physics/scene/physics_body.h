#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"

namespace engine {

/// Makes its object's collision volumes one body that moves: dynamic (gravity, forces and
/// contacts move the object) or kinematic (the object's placement moves the body and it pushes
/// dynamic bodies aside). An object without one has a static body that follows its placement.
///
/// Scene fields: "mass" (kg, > 0), "useGravity", "kinematic", "lockRotation", "friction" (>= 0).
/// Switched off, the object's volumes go back to a static body.
class PhysicsBody : public Component {
  public:
    float mass = 1.0f;  ///< unit: kg
    bool useGravity = true;
    /// Contacts and joints never turn the body; only its object's placement does (a walking
    /// character's capsule, which must stay upright).
    bool lockRotation = false;
    /// How much it rubs on what it touches (>= 0); two bodies in contact rub with the product
    /// of their values, so 0 slides along everything.
    float friction = 0.5f;

    bool isKinematic() const { return kinematic_; }
    /// Takes effect at once: a ragdoll part set non-kinematic falls from the next step on.
    void setKinematic(bool kinematic);
    /// Applies "mass", "useGravity", "lockRotation" and "friction" changed at run time.
    void refresh();

    /// Velocity of a dynamic body (unit: m/s); zero while the body is not in the world.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    /// A change of momentum (unit: N·s) through the body's centre, at once.
    void applyImpulse(Vec3 impulse);

    void onActivated() override;
    void onDeactivated() override;

    static void describe(TypeBuilder<PhysicsBody>& type) {
        type.field("mass", &PhysicsBody::mass)
            .field("useGravity", &PhysicsBody::useGravity)
            .field("lockRotation", &PhysicsBody::lockRotation)
            .field("friction", &PhysicsBody::friction)
            .field("kinematic", &PhysicsBody::kinematic_);
    }

  private:
    bool kinematic_ = false;
};

}  // namespace engine
