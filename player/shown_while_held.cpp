/*
 * Each frame tests that the item is alive before reading it, then switches the label to match.
 */
#include "player/shown_while_held.h"

#include "platform/core/scene_object.h"
#include "player/player_example.h"

namespace player {

void ShownWhileHeld::onFrame() {
    const bool held = item.alive() && item->activeInHierarchy() &&
                      !item->findComponentAbove<PlayerExample>().empty();
    label->setEnabled(held);
}

}  // namespace player
