#pragma once

#include "platform/core/component.h"

namespace level {

/// Marks a level scene whose walkable surface the engine's navigation service bakes once the
/// scene has started (after the dungeon is built). It has no fields and does nothing itself.
class NavigationBaker : public engine::Component {};

}  // namespace level
