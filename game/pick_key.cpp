/*
 * A trigger contact enables a door's box volume and hides the key.
 */
#include "game/pick_key.h"

#include "platform/core/scene_object.h"

namespace game {

void PickKey::AudioPay() {
    object().setActive(false);
}

void PickKey::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    // The door object must carry a BoxVolume.
    doorColliderHere->object().findComponent<engine::BoxVolume>()->setEnabled(true);
    keyGone->setActive(false);
}

}  // namespace game
