/*
 * Switches the linked panel object off when a button's operation runs.
 */
#include "game/panel_closer.h"

#include "platform/core/scene_object.h"

namespace game {

void PanelCloser::ClosePanel() {
    Panel->setActive(false);
}

}  // namespace game
