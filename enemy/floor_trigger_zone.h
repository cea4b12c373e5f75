#pragma once

#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace enemy {

/// Harms or heals the player while the player stays inside its object's trigger volume: every
/// physics step it sends the player's object "TakeDamage" (or "HealDamage") with the step's
/// length × damage, so one second of contact moves the hit points by damage at any frame rate.
/// Only an object tagged exactly "Player" counts; a player in shadow ("Shadow") is left alone.
/// Only its own trigger volume counts: an object without one harms nobody, and its solid
/// volumes inside another object's trigger do not count as contact.
class FloorTriggerZone : public engine::Component {
  public:
    bool isdamaging = false;  ///< true: harms; false: heals
    float damage = 10.0f;     ///< hit points per second of contact

    void onTriggerStay(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<FloorTriggerZone>& type) {
        type.field("isdamaging", &FloorTriggerZone::isdamaging)
            .field("damage", &FloorTriggerZone::damage);
    }
};

}  // namespace enemy
