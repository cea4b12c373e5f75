#pragma once

#include "platform/core/component_registry.h"

namespace engine {

/// Registers "ScreenRect", "UiLabel", "UiImage", "UiButton", "UiSlider", "OnScreenJoystick",
/// "OnScreenButton" and "OnScreenTouchField".
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
