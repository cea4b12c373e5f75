/*
 * Polls the use key throughout a trigger contact, so pressing it after entering works too.
 */
#include "game/pick_up.h"

#include "game/use_key.h"
#include "platform/core/scene_object.h"

namespace game {

void PickUp::onTriggerStay(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    if (useKeyHeld(engine()))
        gameObject->setActive(false);
}

}  // namespace game
