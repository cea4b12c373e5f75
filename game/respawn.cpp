#include "game/respawn.h"

#include "platform/core/scene_object.h"

namespace game {

void Respawn::onTriggerEnter(engine::ObjectRef) {
    player->setPosition(respawnPoint->position());
}

}  // namespace game
