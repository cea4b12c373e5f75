/*
 * Moves the player object to a marker's position, whichever object made the contact.
 */
#include "game/respawn.h"

#include "platform/core/scene_object.h"

namespace game {

void Respawn::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    player->setPosition(respawnPoint->position());
}

}  // namespace game
