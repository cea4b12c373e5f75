#pragma once

#include "platform/animation/clip_player.h"
#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// A door that opens when anything stays in its object's trigger volume: its hinge plays its
/// opening clip and the door's sound plays, once; the door then stays open.
class DoorOpen : public engine::Component {
  public:
    engine::Ref<engine::ClipPlayer> hingehere;  ///< plays the opening on the door's hinge

    void onTriggerStay(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<DoorOpen>& type) {
        type.field("hingehere", &DoorOpen::hingehere);
    }

  private:
    bool opened_ = false;
};

}  // namespace game
