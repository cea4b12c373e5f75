/*
 * Reads E from the input service's current state, so callers share one key choice.
 */
#include "game/use_key.h"

#include "platform/core/engine.h"
#include "platform/input/input_service.h"

namespace game {

bool useKeyHeld(engine::Engine& engine) {
    return engine.service<engine::InputService>().state().isHeld(engine::Key::E);
}

}  // namespace game
