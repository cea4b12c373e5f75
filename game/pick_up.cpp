#include "game/pick_up.h"

#include "game/use_key.h"
#include "platform/core/scene_object.h"

namespace game {

void PickUp::onTriggerStay(engine::ObjectRef) {
    if (useKeyHeld(engine()))
        gameObject->setActive(false);
}

}  // namespace game
