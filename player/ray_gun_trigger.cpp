#include "player/ray_gun_trigger.h"

#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "player/player_example.h"
#include "player/ray_gun.h"

namespace player {

void RayGunTrigger::onStart() {
    // Held off from the start: a gun that starts before this component's first frame would
    // fire by itself once.
    object().findComponent<RayGun>()->isFiring = true;
}

void RayGunTrigger::onFrame() {
    const bool pulled = engine().service<engine::InputService>().state().isHeld(fireKey);
    const bool inHand = !object().findComponentAbove<PlayerExample>().empty();
    object().findComponent<RayGun>()->isFiring = !(pulled && inHand);
}

}  // namespace player
