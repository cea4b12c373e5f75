#pragma once

#include "platform/core/component_registry.h"

namespace game {

/// Registers the shell's components: "MenuScreens", "PauseMenu", "QuitGame".
void registerShellComponents(engine::ComponentRegistry& registry);

}  // namespace game
