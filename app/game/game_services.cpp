#include "app/game/game_services.h"

#include <memory>

#include "app/game/game_shell.h"
#include "platform/animation/animation_service.h"
#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/input/input_services.h"
#include "platform/navigation/scene/navigation_service.h"
#include "platform/openal/sound_output.h"
#include "platform/physics/scene/physics_pointer_picker.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/settings/settings_service.h"
#include "platform/ui/ui_service.h"
#include "player/player_key_actions.h"

namespace game_app {

void addGameServices(engine::Engine& engine) {
    engine::addInputServices(engine);
    // Before the settings, which read the player's keys for the actions listed by then.
    player::addPlayerKeyActions(engine.service<engine::InputService>().bindings());
    engine.addService(std::make_unique<engine::UiService>(engine));
    engine.addService(std::make_unique<engine::AnimationService>(engine));
    engine::addPhysicsService(engine);
    // One ray into the collision volumes instead of a visit to every renderer each frame.
    engine::pickPointerByPhysics(engine);
    engine::addNavigationService(engine);
    engine::addAudioService(engine);
    engine::addSettingsService(engine);
    engine.addService(std::make_unique<GameShell>(engine));
}

}  // namespace game_app
