#include "player/hard_walk.h"

#include "platform/core/scene_object.h"
#include "player/player_example.h"

namespace player {
namespace {

/// The PlayerExample of an object that is still there, else empty.
engine::Ref<PlayerExample> playerOf(const engine::ObjectRef& other) {
    return other.alive() ? other->findComponent<PlayerExample>() : engine::Ref<PlayerExample>{};
}

}  // namespace

void HardWalk::onTriggerStay(engine::ObjectRef other) {
    if (engine::Ref<PlayerExample> player = playerOf(other))
        player->HardWalk();
}

void HardWalk::onTriggerLeave(engine::ObjectRef other) {
    if (engine::Ref<PlayerExample> player = playerOf(other))
        player->SoftWalk();
}

}  // namespace player
