#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/animation/clip_player.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"

namespace enemy {

/// Lets an enemy's figure fall when the enemy dies. A dying agent switches its animation
/// controller off; from the first frame this component sees that controller off, it plays
/// the fall clip of the ClipPlayer beside it once, and the body then lies as the clip ends.
/// Both the controller and the clip player sit on this component's object (the "Model"), and
/// the player's clip is left not to play on start.
class DeathFall : public engine::Component {
  public:
    void onStart() override;
    void onFrame() override;

    /// Whether the fall has begun.
    bool fallen() const { return fallen_; }

  private:
    engine::Ref<engine::AnimationController> controller_;
    engine::Ref<engine::ClipPlayer> fall_;
    bool fallen_ = false;
};

}  // namespace enemy
