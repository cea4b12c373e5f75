#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// Back to the menu, remembering the scene under "SavedScene" for continue: LoadMainMenu
/// goes to build index 0, anything entering its object's trigger volume to build index 1.
/// Neither stores the money.
class ToMenu : public engine::Component {
  public:
    std::int32_t currentSceneIndex = 0;  ///< the active scene's build index at the last use

    void LoadMainMenu();
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<ToMenu>& type) {
        type.field("currentSceneIndex", &ToMenu::currentSceneIndex)
            .operation("LoadMainMenu", &ToMenu::LoadMainMenu);
    }

  private:
    void rememberSceneAndGo(int buildIndex);
};

}  // namespace game
