/*
 * Locks the level buttons past the stored progress when the screen starts.
 */
#include "game/level_selection.h"

#include <cstddef>
#include <cstdint>

#include "game/preference_keys.h"
#include "game/scene_names.h"
#include "platform/core/engine.h"

namespace game {

void LevelSelection::onStart() {
    const std::int32_t levelAt =
        engine().preferences().getInt(keys::kLevelAt, scenes::kFirstLevelIndex);
    for (std::size_t i = 0; i < lvlButtons.size(); ++i) {
        // With levelAt 4, i = 2 gives 4 and stays open, while i = 3 gives 5 and is locked.
        if (static_cast<std::int64_t>(i) + scenes::kFirstLevelIndex > levelAt)
            lvlButtons[i]->interactable = false;
    }
}

}  // namespace game
