/*
 * Answers a trigger entry by saving first, then moving the optional respawn point to this object's
 * position.
 */
#include "game/checkpoint.h"

#include "platform/core/scene_object.h"

namespace game {

void Checkpoint::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    savePos->SavePosition();
    if (!respawnPoint.empty())
        respawnPoint->setPosition(object().position());
}

}  // namespace game
