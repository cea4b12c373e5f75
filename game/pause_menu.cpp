/*
 * Toggles the engine's pause on Escape, consulting the shown screen to share that key with
 * MenuScreens.
 */
#include "game/pause_menu.h"

#include "platform/core/engine.h"
#include "platform/input/input_service.h"

namespace game {

void PauseMenu::Pause() {
    // A second call would record the already freed cursor as unlocked, and Resume would then not
    // lock it again.
    if (pausing_)
        return;
    engine::InputState& input = engine().service<engine::InputService>().state();
    cursorWasLocked_ = input.isCursorLocked();
    input.setCursorLocked(false);
    engine().setPaused(true);
    pausing_ = true;
    menu->Show(0);
}

void PauseMenu::Resume() {
    // Keeps a stray call from ending a pause this menu did not begin.
    if (!pausing_)
        return;
    menu->HideAll();
    engine().setPaused(false);
    pausing_ = false;
    if (cursorWasLocked_)
        engine().service<engine::InputService>().state().setCursorLocked(true);
}

void PauseMenu::onFrame() {
    if (!engine().service<engine::InputService>().state().wasPressed(engine::Key::Escape))
        return;
    if (!pausing_)
        Pause();
    else if (menu->shown() <= 0)
        Resume();
    // On another screen, MenuScreens takes the Escape back to the first one.
}

}  // namespace game
