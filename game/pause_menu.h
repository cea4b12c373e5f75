#pragma once

#include "game/menu_screens.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"

namespace game {

/// Pauses a level on Escape: the game clock stops (see Engine::setPaused), the menu's first
/// screen shows (Resume, Settings, Main menu, Quit) and the cursor is freed for it. Escape on
/// that screen, or Resume, lets the game go on where it stopped, hides the menu and locks the
/// cursor again if play had it locked; Escape on another screen (the settings) goes back to
/// the first one (MenuScreens).
///
/// Fields: "menu" (the MenuScreens of the pause panel). Operations: "Pause", "Resume".
class PauseMenu : public engine::Component {
  public:
    engine::Ref<MenuScreens> menu;

    void Pause();
    void Resume();
    /// Paused by this menu, as of the next frame.
    bool pausing() const { return pausing_; }

    void onFrame() override;

    static void describe(engine::TypeBuilder<PauseMenu>& type) {
        type.field("menu", &PauseMenu::menu)
            .operation("Pause", &PauseMenu::Pause)
            .operation("Resume", &PauseMenu::Resume)
            .runsWhilePaused();
    }

  private:
    bool pausing_ = false;
    bool cursorWasLocked_ = false;
};

}  // namespace game
