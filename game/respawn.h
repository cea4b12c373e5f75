#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// A volume that catches a fall: whatever enters its object's trigger volume puts the
/// player at the respawn point (the position only). Scenes give the volume a mask meeting
/// only the player's layer.
class Respawn : public engine::Component {
  public:
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<Respawn>& type) {
        type.field("player", &Respawn::player).field("respawnPoint", &Respawn::respawnPoint);
    }

  private:
    engine::ObjectRef player;        ///< the player's object, set from level data
    engine::ObjectRef respawnPoint;  ///< marks where the player comes back
};

}  // namespace game
