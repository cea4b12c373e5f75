#include "enemy/floor_trigger_zone.h"

#include "platform/core/scene_object.h"

namespace enemy {

void FloorTriggerZone::onTriggerStay(engine::ObjectRef other) {
    if (other->tag() != "Player")
        return;
    const float amount = frameTime() * damage;
    other->deliverMessage(isdamaging ? "TakeDamage" : "HealDamage", amount);
}

}  // namespace enemy
