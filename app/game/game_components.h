#pragma once

#include "platform/core/component_registry.h"

namespace game_app {

/// Registers every component type the game's scenes may name.
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace game_app
