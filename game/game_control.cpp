/*
 * Loads the level's money and purchase flags at start, then shows or hides the three item objects
 * to match.
 */
#include "game/game_control.h"

#include "game/preference_keys.h"

namespace game {

void GameControl::onStart() {
    loadMoney();
    const engine::PreferenceStore& store = engine().preferences();
    // The flags are copies; this method doesn't follow later changes in the store.
    isRifleSold = store.getInt(keys::kIsRifleSold);
    isProjectileSold = store.getInt(keys::kIsProjectileSold);
    isRadarSold = store.getInt(keys::kIsRadarSold);
    showWhenBought(rifle, isRifleSold);
    showWhenBought(Projectile, isProjectileSold);
    showWhenBought(Radar, isRadarSold);
}

}  // namespace game
