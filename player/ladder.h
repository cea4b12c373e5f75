#pragma once

#include "platform/controllers/body_walk_controller.h"
#include "platform/controllers/capsule_walk_controller.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/sequence.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace player {

class LadderType;

/// Climbs ladders: on the player object, it takes the player's first-person controller off
/// while the player is on a ladder (pieces marked by LadderType), moves the player up and down
/// with the "Vertical" input, and steps off at the foot on down input or at the top, where the
/// player is carried to the top piece's end point.
///
/// The scene says which controller the player has by the two setup flags; "switching the
/// controller off" turns off that controller and the gravity of the body it moves (the
/// PhysicsBody of the rigid-body kind, the CharacterCapsule of the character kind), so a
/// player who lets go of the input hangs on the ladder.
class Ladder : public engine::Component {
  public:
    bool usingRigidbodyFirstPersonControllerSetUp = false;  ///< the player has a BodyWalkController
    bool usingFirstPersonControllerSetUp = false;  ///< the player has a CapsuleWalkController
    /// Climbing runs at climbSpeed / 7 units per second, the move from the top zone to its end
    /// point at climbSpeed units per second.
    float climbSpeed = 0.0f;

    /// The timed sequence that ends a top exit: climbing stops at once, and for 0.2 s the
    /// player is left where the end point put it.
    engine::Sequence HitTopOfLadder();

    bool isOnLadder() const { return onLadder; }
    bool isOnLadderTop() const { return onLadderTop; }
    bool isAtTargetPoint() const { return atTargetPoint; }

    void onStart() override;
    void onFrame() override;
    void onFixedStep() override { climbedThisStep = false; }
    void onTriggerEnter(const engine::TriggerContact& contact) override;
    void onTriggerStay(const engine::TriggerContact& contact) override;
    void onTriggerLeave(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<Ladder>& type) {
        type.field("usingRigidbodyFirstPersonControllerSetUp",
                   &Ladder::usingRigidbodyFirstPersonControllerSetUp)
            .field("usingFirstPersonControllerSetUp", &Ladder::usingFirstPersonControllerSetUp)
            .field("climbSpeed", &Ladder::climbSpeed)
            .sequence("HitTopOfLadder", &Ladder::HitTopOfLadder);
    }

  private:
    /// Switches the controller (and the gravity of its body) of each setup flag that is set.
    void switchController(bool on);
    /// Climbing stops: the controller is switched on and the player is off the ladder.
    void stopClimbing();
    /// The ladder piece whose trigger the player's volume is in, for this report; empty when
    /// the report is of another kind.
    static engine::Ref<LadderType> pieceOf(const engine::TriggerContact& contact);

    bool onLadder = false;
    bool onLadderTop = false;
    engine::Ref<engine::BodyWalkController> controller;
    engine::Ref<engine::CapsuleWalkController> controller2;
    float verticalInput = 0.0f;
    engine::ObjectRef topLadderPoint;
    bool atTargetPoint = false;
    /// Where ladder pieces overlap (a body and its foot zone) each reports the player every
    /// step; the player climbs one step's worth all the same.
    bool climbedThisStep = false;
};

}  // namespace player
