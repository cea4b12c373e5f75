#include "enemy/floor_trigger_zone.h"

#include "platform/core/scene_object.h"

namespace enemy {

void FloorTriggerZone::onTriggerStay(const engine::TriggerContact& contact) {
    // The report of our solid volume inside someone else's trigger (the player's own contact
    // volume) is theirs to act on, not ours.
    if (!contact.ownIsTrigger || contact.other->tag() != "Player")
        return;
    const float amount = frameTime() * damage;
    contact.other->deliverMessage(isdamaging ? "TakeDamage" : "HealDamage", amount);
}

}  // namespace enemy
