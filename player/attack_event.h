#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "player/player_example.h"

namespace player {

/// Sits on the player's animated model, beside its animation controller, so that the attack
/// clip's event at the moment of the blow can reach the PlayerExample above it.
class AttackEvent : public engine::Component {
  public:
    /// Called by the attack animation: one blow of the player's PlayerExample.
    void DamageEvent();

    void onStart() override;

    static void describe(engine::TypeBuilder<AttackEvent>& type) {
        type.operation("DamageEvent", &AttackEvent::DamageEvent);
    }

  private:
    engine::Ref<PlayerExample> pe;  ///< on this object or the nearest ancestor that has one
};

}  // namespace player
