/*
 * Ties the "type" names that scene files use to the enemy component classes, so a changed string
 * here must change in the scenes too, or "GuardExample" there finds no class.
 */
#include "enemy/enemy_components.h"

#include "enemy/chase.h"
#include "enemy/death_fall.h"
#include "enemy/enemy_agent.h"
#include "enemy/floor_trigger_zone.h"
#include "enemy/play_attack.h"

namespace enemy {

void registerEnemyComponents(engine::ComponentRegistry& registry) {
    registry.add<FloorTriggerZone>("FloorTriggerZone");
    registry.add<PlayAttack>("PlayAttack");
    registry.add<Chase>("Chase");
    registry.add<DeathFall>("DeathFall");
    registry.add<AIExample>("AIExample");
    registry.add<BossExample>("BossExample");
    registry.add<GuardExample>("GuardExample");
    registry.add<TestExample>("TestExample");
}

}  // namespace enemy
