#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_slider.h"

namespace engine {
class SceneLoading;
}

namespace game {

/// Loads a level in the background behind a loading screen whose bar shows the progress;
/// the bar is full once the load reports 0.9 (the objects are built and only the switch is
/// left).
class LevelLoader : public engine::Component {
  public:
    engine::ObjectRef loadingScreen;       ///< shown while the level loads
    engine::Ref<engine::UiSlider> slider;  ///< the progress bar

    /// Starts LoadAsynchchronously for the scene at build index `sceneIndex`; each call
    /// starts a load of its own (the latest one wins).
    void LoadLevel(std::int32_t sceneIndex);

    static void describe(engine::TypeBuilder<LevelLoader>& type) {
        type.field("loadingScreen", &LevelLoader::loadingScreen)
            .field("slider", &LevelLoader::slider)
            .operation("LoadLevel", &LevelLoader::LoadLevel);
    }

  private:
    engine::Sequence LoadAsynchchronously(std::int32_t sceneIndex);
};

/// The bar's value for a load's progress: progress / 0.9, within 0 to 1.
float loadingBarValue(float progress);

}  // namespace game
