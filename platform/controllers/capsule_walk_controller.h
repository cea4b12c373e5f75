#pragma once

#include "platform/controllers/walk_controller.h"

namespace engine {

class CharacterCapsule;

/// A first-person controller that walks its object through the CharacterCapsule on it: the
/// capsule slides along walls, climbs steps up to its step height and falls under gravity;
/// this controller gives it the horizontal moves and the jumps.
///
/// `CanMove` is a movement lock that other components set while they move the player
/// themselves (a grappling hook in flight): while it is false the controller takes no
/// movement or jump and holds the capsule still against gravity, so the player neither fights
/// the pull nor drops from the line when it ends; looking around goes on.
///
/// Switched off, it stops moving the capsule and clears its fall speed; the capsule's own
/// gravity still acts.
///
/// Scene fields: those of WalkController, "CanMove".
class CapsuleWalkController : public WalkController {
  public:
    bool CanMove = true;

    bool isGrounded() const override;

    static void describe(TypeBuilder<CapsuleWalkController>& type) {
        describeWalk(type);
        type.field("CanMove", &CapsuleWalkController::CanMove);
    }

  protected:
    void begin() override;
    void walk(const WalkIntent& intent, float seconds) override;
    void halt() override;

  private:
    Ref<CharacterCapsule> capsule_;
    Vec3 horizontalVelocity_;  ///< unit: m/s
};

}  // namespace engine
