#pragma once

#include "game/save_pos.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// A level's checkpoint: whatever enters its object's trigger volume saves the position of
/// savePos's object (the player) in the store and brings the level's respawn point here, so
/// that a fall from now on returns the player to this checkpoint. Scenes give the volume a
/// mask meeting only the player's layer.
class Checkpoint : public engine::Component {
  public:
    engine::Ref<SavePos> savePos;    ///< the player's SavePos
    engine::ObjectRef respawnPoint;  ///< moved here; may be left out

    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<Checkpoint>& type) {
        type.field("savePos", &Checkpoint::savePos)
            .field("respawnPoint", &Checkpoint::respawnPoint);
    }
};

}  // namespace game
