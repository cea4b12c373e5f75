/*
 * Applies stored state once at start: the class's money counter, then the visibility of two item
 * objects from their purchase flags.
 */
#include "game/level_control.h"

#include "game/preference_keys.h"

namespace game {

void LevelControl::onStart() {
    loadMoney();
    const engine::PreferenceStore& store = engine().preferences();
    isBut1Sold = store.getInt(keys::kIsRifleSold);
    isBut2Sold = store.getInt(keys::kIsProjectileSold);
    showWhenBought(But1, isBut1Sold);
    showWhenBought(But2, isBut2Sold);
}

}  // namespace game
