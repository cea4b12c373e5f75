#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"

namespace game {

/// The screens of a menu, one shown at a time: the main buttons, the settings, ... `Show`
/// shows the screen at an index and hides the others; Escape on any screen but the first goes
/// back to the first. Runs while the game is paused (the pause panel's screens).
///
/// Fields: "screens" (objects, the first is the main one), "startShown" (default true: the
/// first screen shows from the start; false: none until Show, as for the pause panel).
/// Operations: "Show" (index), "Back".
class MenuScreens : public engine::Component {
  public:
    std::vector<engine::ObjectRef> screens;
    bool startShown = true;

    void Show(std::int32_t index);
    /// Hides every screen.
    void HideAll();
    void Back() { Show(0); }
    /// The screen shown now, -1 for none.
    int shown() const { return shown_; }

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<MenuScreens>& type) {
        type.field("screens", &MenuScreens::screens)
            .field("startShown", &MenuScreens::startShown)
            .operation("Show", &MenuScreens::Show)
            .operation("Back", &MenuScreens::Back)
            .runsWhilePaused();
    }

  private:
    int shown_ = -1;
    std::uint64_t shownInFrame_ = 0;  ///< an Escape that opened a screen does not close it
};

}  // namespace game
