/*
 * Switches a player's tag and walk mode on entering and leaving a trigger volume, and keeps a list
 * of the players inside. Entry adds to the list, and leaving removes from it before the player is
 * darkened.
 */
#include "player/light_zone.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "player/player_example.h"

namespace player {

void LightZone::onTriggerEnter(const engine::TriggerContact& contact) {
    // Only what enters the zone's own trigger: its lamp's solid fixture may touch the player's
    // contact trigger too.
    const engine::ObjectRef& other = contact.other;
    if (!contact.ownIsTrigger || !other.alive())
        return;
    engine::Ref<PlayerExample> player = other->findComponent<PlayerExample>();
    if (!player)
        return;
    inside_.push_back(other);
    other->setTag("Player");
    player->MiddleWalk();
}

void LightZone::onTriggerLeave(const engine::TriggerContact& contact) {
    const engine::ObjectRef& other = contact.other;
    if (!contact.ownIsTrigger)
        return;
    // This comes before the alive check so that an object already gone is still taken off the
    // list.
    if (const auto at = std::find(inside_.begin(), inside_.end(), other); at != inside_.end())
        inside_.erase(at);
    if (other.alive() && other->findComponent<PlayerExample>())
        darken(*other);
}

void LightZone::darken(engine::SceneObject& player) {
    player.setTag("Shadow");
    // The lookup is not checked, so callers must pass an object that has a PlayerExample.
    player.findComponent<PlayerExample>()->SoftWalk();
}

}  // namespace player
