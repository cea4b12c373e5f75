#include "player/hard_walk.h"

#include "platform/core/scene_object.h"
#include "player/player_example.h"

namespace player {
namespace {

/// The PlayerExample of an object in the zone's own trigger that is still there, else empty.
engine::Ref<PlayerExample> playerInside(const engine::TriggerContact& contact) {
    return contact.ownIsTrigger && contact.other.alive()
               ? contact.other->findComponent<PlayerExample>()
               : engine::Ref<PlayerExample>{};
}

}  // namespace

void HardWalk::onTriggerStay(const engine::TriggerContact& contact) {
    if (engine::Ref<PlayerExample> player = playerInside(contact))
        player->HardWalk();
}

void HardWalk::onTriggerLeave(const engine::TriggerContact& contact) {
    if (engine::Ref<PlayerExample> player = playerInside(contact))
        player->SoftWalk();
}

}  // namespace player
