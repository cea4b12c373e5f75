/*
 * Advances by one build index on a trigger contact and raises the stored progress to match.
 */
#include "game/move_to_next_level.h"

#include "game/preference_keys.h"
#include "game/scene_names.h"
#include "platform/core/engine.h"

namespace game {

void MoveToNextLevel::onStart() {
    nextSceneLoad = engine().scenes().activeBuildIndex() + 1;
}

void MoveToNextLevel::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    // Leaves before the change, since 10 + 1 would lead past the last level.
    if (engine().scenes().activeBuildIndex() == scenes::kLastLevelIndex) {
        log().info("You Completed ALL Levels");
        return;
    }
    engine().scenes().change(nextSceneLoad);
    engine::PreferenceStore& store = engine().preferences();
    // Replaying keeps progress: leaving index 3 does not replace a stored 7 with 4.
    if (store.getInt(keys::kLevelAt) < nextSceneLoad)
        store.setInt(keys::kLevelAt, nextSceneLoad);
}

}  // namespace game
