#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/controllers/walk_controller.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/input/key_field.h"
#include "platform/physics/scene/physics_body.h"
#include "platform/render/camera.h"

namespace player {

/// Pulls the player up onto a ledge: on the player object, while the player touches a trigger
/// tagged "Climb", the climb key hands the view to the climb camera for one second, in which
/// the climb animation carries that camera onto the ledge; then the player stands where the
/// camera ended.
///
/// The player's first-person controller is switched off during the climb (the rigid-body kind
/// when the player has one, else the character kind), and its rigid body, if any, is made
/// kinematic so that physics does not move it meanwhile.
class ClimbUp : public engine::Component {
  public:
    engine::Ref<engine::AnimationController> anim;  ///< plays the climb on its "Climb" trigger
    engine::Ref<engine::Camera> parkourCam;         ///< the climb camera the animation moves
    engine::Ref<engine::Camera> regulairCam;        ///< the player's normal camera
    engine::Key climbKey = engine::Key::E;          ///< starts a climb when a ledge is in reach

    /// The end of a climb: after one second the normal camera is back, the controller and
    /// physics are on again, and the player is put at the climb camera's position.
    engine::Sequence afterClimb();

    bool canClimbNow() const { return canClimb; }

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;
    void onTriggerLeave(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<ClimbUp>& type) {
        type.field("anim", &ClimbUp::anim)
            .field("parkourCam", &ClimbUp::parkourCam)
            .field("regulairCam", &ClimbUp::regulairCam)
            .field("climbKey", &ClimbUp::climbKey)
            .sequence("afterClimb", &ClimbUp::afterClimb);
    }

  private:
    /// Makes the rigid body kinematic or not, when the player has one.
    void setKinematic(bool kinematic);

    bool canClimb = false;
    engine::Ref<engine::PhysicsBody> rb;
    engine::Ref<engine::WalkController> cc;
};

}  // namespace player
