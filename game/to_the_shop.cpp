/*
 * Asks the scene service for the shop scene and writes no preference.
 */
#include "game/to_the_shop.h"

#include "game/scene_names.h"
#include "platform/core/engine.h"

namespace game {

void ToTheShop::jup() {
    engine().scenes().change(scenes::kShopScene);
}

}  // namespace game
