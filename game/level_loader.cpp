#include "game/level_loader.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace game {

float loadingBarValue(float progress) {
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

void LevelLoader::LoadLevel(std::int32_t sceneIndex) {
    startSequence(LoadAsynchchronously(sceneIndex), "LoadAsynchchronously");
}

engine::Sequence LevelLoader::LoadAsynchchronously(std::int32_t sceneIndex) {
    const engine::SceneLoading operation = engine().scenes().loadInBackground(sceneIndex);
    loadingScreen->setActive(true);
    while (!operation.done()) {
        slider->setValue(loadingBarValue(operation.progress()));
        co_await engine::nextFrame();
    }
    // A level that could not be loaded (its fault is in the log) must not leave the player
    // in front of a loading screen that never ends.
    if (operation.failed())
        loadingScreen->setActive(false);
}

}  // namespace game
