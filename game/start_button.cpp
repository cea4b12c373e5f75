/*
 * Empties the preferences and asks for the new-game scene, whether called directly or by something
 * entering this object's own trigger.
 */
#include "game/start_button.h"

#include "game/scene_names.h"
#include "platform/core/engine.h"

namespace game {

void StartButton::StartGame() {
    engine().scenes().change(scenes::kNewGameIndex);
    engine().preferences().deleteAll();
}

void StartButton::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    StartGame();
}

}  // namespace game
