/*
 * Hands a build index to the scene service, from a button's call or a trigger contact.
 */
#include "game/load_scene.h"

#include "platform/core/engine.h"

namespace game {

void LoadScene::Jup(std::int32_t sceneToLoad) {
    engine().scenes().change(sceneToLoad);
}

void LoadScene::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    engine().scenes().change(SceneToLoad);
}

}  // namespace game
