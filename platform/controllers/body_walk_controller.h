#pragma once

#include "platform/controllers/walk_controller.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/scene/layer_fields.h"

namespace engine {

class CapsuleVolume;
class PhysicsBody;

/// A first-person controller that walks its object through a dynamic PhysicsBody with a
/// CapsuleVolume: it sets the body's velocity, so other bodies push it and it pushes them,
/// and gravity and the rest of physics act on it as on any body. It keeps the body upright
/// and frictionless (walls are slid along, not clung to) and holds it still on slopes while
/// there is no input.
///
/// Grounded means another solid volume lies within groundCheckDistance under the capsule
/// (an overlap test a little narrower than the capsule, so walls beside it do not count) and
/// the body is not rising away from it.
///
/// Switched off, it stops the body where it is and leaves it to physics: gravity, if the
/// body has it, takes it from there (a ladder switches gravity off, a ledge climb makes the
/// body kinematic).
///
/// Scene fields: those of WalkController, "groundCheckDistance" (m), "groundLayers".
class BodyWalkController : public WalkController {
  public:
    /// How far under the capsule ground still counts; unit: m.
    float groundCheckDistance = 0.1f;
    /// What can be stood on.
    LayerMask groundLayers = LayerMask::all();

    bool isGrounded() const override { return grounded_; }

    static void describe(TypeBuilder<BodyWalkController>& type) {
        describeWalk(type);
        type.field("groundCheckDistance", &BodyWalkController::groundCheckDistance)
            .field("groundLayers", &BodyWalkController::groundLayers);
    }

  protected:
    void begin() override;
    void walk(const WalkIntent& intent, float seconds) override;
    void halt() override;

  private:
    /// Whether another solid volume lies within `depth` (m) under the capsule's lowest point.
    bool standsOnSomething(float depth) const;

    Ref<PhysicsBody> body_;
    Ref<CapsuleVolume> capsule_;
    bool grounded_ = false;
};

}  // namespace engine
