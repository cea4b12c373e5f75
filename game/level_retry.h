#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_button.h"

namespace game {

/// Takes the player back into the level last played, from the death screen. Each level
/// carries one with `remember` set, which notes the level when it starts; the death screen's
/// one retries it. The note lives for the run of the program, kept by the engine like the
/// money counters; it is not stored, so "SavedScene" keeps meaning the scene last left for the
/// menu.
class LevelRetry : public engine::Component {
  public:
    bool remember = false;                 ///< true in a level: noted when it starts
    engine::Ref<engine::UiButton> button;  ///< greyed while no level was played; may be left out

    /// Loads the level last noted; nothing when none was.
    void Retry();

    void onStart() override;

    static void describe(engine::TypeBuilder<LevelRetry>& type) {
        type.field("remember", &LevelRetry::remember)
            .field("button", &LevelRetry::button)
            .operation("Retry", &LevelRetry::Retry);
    }
};

}  // namespace game
