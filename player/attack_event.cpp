/*
 * Finds the player once at start; each animation event then calls its Fire.
 */
#include "player/attack_event.h"

#include "platform/core/scene_object.h"

namespace player {

void AttackEvent::onStart() { pe = object().findComponentAbove<PlayerExample>(); }

void AttackEvent::DamageEvent() { pe->Fire(); }

}  // namespace player
