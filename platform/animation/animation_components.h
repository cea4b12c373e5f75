#pragma once

#include "platform/core/component_registry.h"

namespace engine {

/// Registers "AnimationController" and "ClipPlayer".
void registerAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
