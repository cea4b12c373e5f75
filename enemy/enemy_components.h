#pragma once

#include "platform/core/component_registry.h"

namespace enemy {

/// Registers the enemy components: the agents "AIExample", "BossExample", "GuardExample" and
/// "TestExample", and the contact zones "FloorTriggerZone", "PlayAttack" and "Chase".
void registerEnemyComponents(engine::ComponentRegistry& registry);

}  // namespace enemy
