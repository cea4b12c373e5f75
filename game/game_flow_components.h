#pragma once

#include "platform/core/component_registry.h"

namespace game {

/// Registers the components of money and the shop, scene flow and the small interactables
/// of the levels, under the names scenes use.
void registerGameFlowComponents(engine::ComponentRegistry& registry);

}  // namespace game
