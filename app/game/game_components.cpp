/*
 * Fills a component registry with the types that scenes can name. Two types from this folder are
 * added directly, and the same registry is then passed through one registration function for each
 * other group of components. It has to run before a scene is loaded, as runGame and the fuzz
 * target both do.
 */
#include "app/game/game_components.h"

#include "app/game/heartbeat.h"
#include "app/game/wanderer.h"
#include "enemy/enemy_components.h"
#include "game/game_flow_components.h"
#include "game/shell_components.h"
#include "level/level_components.h"
#include "platform/animation/animation_components.h"
#include "platform/audio/sound_emitter.h"
#include "platform/controllers/controller_components.h"
#include "platform/lights/light_components.h"
#include "platform/navigation/scene/navigation_components.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/render/render_components.h"
#include "platform/settings/settings_panel.h"
#include "player/hud_components.h"
#include "player/player_components.h"

namespace game_app {

void registerGameComponents(engine::ComponentRegistry& registry) {
    engine::registerRenderComponents(registry);
    // The string is the registered name and is independent of the C++ class name, so renaming the
    // class alone leaves the name known to scenes unchanged.
    registry.add<Heartbeat>("Heartbeat");
    registry.add<Wanderer>("Wanderer");
    level::registerLevelComponents(registry);
    engine::registerLightComponents(registry);
    engine::registerAnimationComponents(registry);
    engine::registerAudioComponents(registry);
    engine::registerPhysicsComponents(registry);
    engine::registerControllerComponents(registry);
    engine::registerNavigationComponents(registry);
    engine::registerSettingsComponents(registry);
    player::registerPlayerComponents(registry);
    enemy::registerEnemyComponents(registry);
    game::registerGameFlowComponents(registry);
    game::registerShellComponents(registry);
    player::registerHudComponents(registry);
}

}  // namespace game_app
