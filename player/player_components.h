#pragma once

#include "platform/core/component_registry.h"

namespace player {

/// Registers the player's components ("HealthBar", "AmmoDisplay"), and the user-interface
/// components their scenes show them with.
void registerPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace player
