#pragma once

#include "platform/core/component_registry.h"

namespace engine {

/// Registers "PointLightSource", "SpotLightSource" and "AmbientLight".
void registerLightComponents(ComponentRegistry& registry);

}  // namespace engine
