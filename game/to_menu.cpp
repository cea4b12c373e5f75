/*
 * Leaves the current scene for a menu scene, by an operation or by a trigger contact; both go
 * through one helper and differ only in the target index.
 */
#include "game/to_menu.h"

#include "game/preference_keys.h"
#include "game/scene_names.h"
#include "platform/core/engine.h"

namespace game {

void ToMenu::LoadMainMenu() {
    rememberSceneAndGo(scenes::kMainMenuIndex);
}

void ToMenu::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    rememberSceneAndGo(scenes::kMenuTriggerIndex);
}

void ToMenu::rememberSceneAndGo(int buildIndex) {
    // Read before the change is requested, so that the scene being left is stored.
    currentSceneIndex = engine().scenes().activeBuildIndex();
    engine().preferences().setInt(keys::kSavedScene, currentSceneIndex);
    engine().scenes().change(buildIndex);
}

}  // namespace game
