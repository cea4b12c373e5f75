#pragma once

#include "platform/core/component_registry.h"

namespace engine {

/// Registers "MeshHolder", "MeshRenderer", "LineRenderer" and "Camera".
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
