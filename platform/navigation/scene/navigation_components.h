#pragma once

#include "platform/core/component_registry.h"

namespace engine {

/// Registers "NavigationMover". Scenes that use it need the navigation service
/// (addNavigationService).
void registerNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
