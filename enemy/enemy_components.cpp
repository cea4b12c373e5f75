#include "enemy/enemy_components.h"

#include "enemy/chase.h"
#include "enemy/floor_trigger_zone.h"
#include "enemy/play_attack.h"

namespace enemy {

void registerEnemyComponents(engine::ComponentRegistry& registry) {
    registry.add<FloorTriggerZone>("FloorTriggerZone");
    registry.add<PlayAttack>("PlayAttack");
    registry.add<Chase>("Chase");
}

}  // namespace enemy
