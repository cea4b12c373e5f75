#pragma once

#include "platform/core/component_registry.h"

namespace engine {

/// Registers the first-person controllers: "BodyWalkController", "CapsuleWalkController" and
/// their "FirstPersonLook". Scenes that use them need the physics service and the input
/// services; the player settings service, when present, gives the look its sensitivity.
void registerControllerComponents(ComponentRegistry& registry);

}  // namespace engine
