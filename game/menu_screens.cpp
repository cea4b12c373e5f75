/*
 * Switches a list of screen objects so that one is active, and keeps its index and the frame it
 * was shown in for the Escape check in onFrame.
 */
#include "game/menu_screens.h"

#include <stdexcept>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input_service.h"

namespace game {

void MenuScreens::Show(std::int32_t index) {
    // Checked before anything is hidden, so a bad index leaves the current screen as it was; with
    // an empty list even Show(0) throws.
    if (index < 0 || static_cast<std::size_t>(index) >= screens.size()) {
        throw std::out_of_range("there is no screen " + std::to_string(index) + " (there are " +
                                std::to_string(screens.size()) + ")");
    }
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (static_cast<std::int32_t>(i) != index)
            screens[i]->setActive(false);
    }
    screens[static_cast<std::size_t>(index)]->setActive(true);
    shown_ = index;
    shownInFrame_ = engine().time().frameIndex();
}

void MenuScreens::onStart() {
    if (startShown)
        Show(0);
    else
        HideAll();
}

void MenuScreens::HideAll() {
    for (const engine::ObjectRef& screen : screens)
        screen->setActive(false);
    shown_ = -1;
}

void MenuScreens::onFrame() {
    // Covers no screen (-1) as well as the first one (0).
    if (shown_ <= 0 || shownInFrame_ == engine().time().frameIndex())
        return;
    if (engine().service<engine::InputService>().state().wasPressed(engine::Key::Escape))
        Back();
}

}  // namespace game
