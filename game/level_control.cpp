#include "game/level_control.h"

#include "game/game_control.h"
#include "game/money.h"
#include "game/preference_keys.h"
#include "game/scene_names.h"

namespace game {

std::int32_t& LevelControl::moneyAmount(engine::Engine& engine) {
    return classMoney<LevelControl>(engine);
}

void LevelControl::onStart() {
    engine::PreferenceStore& store = engine().preferences();
    moneyAmount(engine()) = store.getInt(keys::kMoneyAmount);
    isBut1Sold = store.getInt(keys::kIsRifleSold);
    isBut2Sold = store.getInt(keys::kIsProjectileSold);
    showWhenBought(But1, isBut1Sold);
    showWhenBought(But2, isBut2Sold);
}

void LevelControl::onFrame() {
    moneyText->text = game::moneyText(moneyAmount(engine()));
}

void LevelControl::gotoShop() {
    storeMoneyAndChange(engine(), moneyAmount(engine()), scenes::kShopScene);
}

void LevelControl::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    storeMoneyAndChange(engine(), moneyAmount(engine()), scenes::kLevelSelect);
}

}  // namespace game
