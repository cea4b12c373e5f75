#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/animation/parameter_handle.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace enemy {

/// Shows an enemy's attack while the player is inside its object's trigger volume: the
/// "Attack" bool of an animation controller goes on when an object tagged "Player" enters and
/// off when one tagged "Player" leaves. A player who slipped into shadow before leaving is not
/// seen to leave, so the attack stays on. Only its object's own trigger volume counts.
class PlayAttack : public engine::Component {
  public:
    void onTriggerEnter(const engine::TriggerContact& contact) override;
    void onTriggerLeave(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<PlayAttack>& type) {
        type.field("myAnimController", &PlayAttack::myAnimController);
    }

  private:
    engine::Ref<engine::AnimationController> myAnimController;
    engine::ParameterHandle attackParameter{"Attack"};
};

}  // namespace enemy
