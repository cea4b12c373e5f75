#pragma once

#include "platform/core/component_registry.h"

namespace player {

/// Registers the player's components (combat, stealth, traversal, the ray gun, hit points and
/// the heads-up display), and the user-interface components their scenes show them with.
void registerPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace player
