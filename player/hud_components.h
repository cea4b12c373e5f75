#pragma once

#include "platform/core/component_registry.h"

namespace player {

/// Registers the heads-up display's feedback: "HurtFeedback", "Captions", "MessageLine",
/// "HudMessage", "ShownWhileHeld".
void registerHudComponents(engine::ComponentRegistry& registry);

}  // namespace player
