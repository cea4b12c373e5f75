#pragma once

#include "platform/core/component_registry.h"

namespace level {

/// Registers "DungeonCreator" and "NavigationBaker" for level scenes, and the render
/// components that the builder attaches to its floors.
void registerLevelComponents(engine::ComponentRegistry& registry);

}  // namespace level
