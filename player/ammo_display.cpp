/*
 * Tests for at least one shot before lowering the count, so 1 drops to 0 and further presses
 * change nothing.
 */
#include "player/ammo_display.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/input/input_service.h"

namespace player {

void AmmoDisplay::onFrame() {
    ammoDisplay->text = std::to_string(ammo);
    const engine::InputState& input = engine().service<engine::InputService>().state();
    if (input.wasPressed(engine::Key::Mouse1) && !isFiring && ammo >= 1)
        --ammo;
}

}  // namespace player
