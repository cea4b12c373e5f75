#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_button.h"

namespace game {

/// The level-selection screen: when it starts, every button for a level beyond "levelAt"
/// (2 when missing: the first level is always open) is made non-interactable. Buttons
/// within reach are left as the scene set them.
class LevelSelection : public engine::Component {
  public:
    /// Element i stands for the level at build index i + 2.
    std::vector<engine::Ref<engine::UiButton>> lvlButtons;

    void onStart() override;

    static void describe(engine::TypeBuilder<LevelSelection>& type) {
        type.field("lvlButtons", &LevelSelection::lvlButtons);
    }
};

}  // namespace game
