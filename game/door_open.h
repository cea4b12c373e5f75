#pragma once

#include "platform/animation/clip_player.h"
#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// A door that opens while anything stays in its object's trigger volume: every physics
/// step its hinge is asked to play its opening clip and the door's sound to play.
class DoorOpen : public engine::Component {
  public:
    engine::Ref<engine::ClipPlayer> hingehere;  ///< plays the opening on the door's hinge

    void onTriggerStay(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<DoorOpen>& type) {
        type.field("hingehere", &DoorOpen::hingehere);
    }
};

}  // namespace game
