#pragma once

#include "platform/core/component_registry.h"

namespace engine {

/// Registers "MeshFile".
void registerGraphicsComponents(ComponentRegistry& registry);

}  // namespace engine
