/*
 * Stores money ahead of a scene change and builds the money labels.
 */
#include "game/money.h"

#include "game/preference_keys.h"

namespace game {

void storeMoneyAndChange(engine::Engine& engine, std::int32_t money, const char* sceneName) {
    // Written first, so a controller starting in the new scene reads this amount.
    engine.preferences().setInt(keys::kMoneyAmount, money);
    engine.scenes().change(sceneName);
}

std::string moneyText(std::int32_t amount) {
    return "Money: " + std::to_string(amount) + "$";
}

std::string priceText(std::int32_t price) {
    return "Price: " + std::to_string(price) + "$";
}

}  // namespace game
