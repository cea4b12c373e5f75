#include "game/game_control.h"

#include "game/money.h"
#include "game/preference_keys.h"
#include "game/scene_names.h"

namespace game {

void showWhenBought(const engine::ObjectRef& item, std::int32_t flag) {
    item->setActive(flag == 1);
}

std::int32_t& GameControl::moneyAmount(engine::Engine& engine) {
    return classMoney<GameControl>(engine);
}

void GameControl::onStart() {
    engine::PreferenceStore& store = engine().preferences();
    moneyAmount(engine()) = store.getInt(keys::kMoneyAmount);
    isRifleSold = store.getInt(keys::kIsRifleSold);
    isProjectileSold = store.getInt(keys::kIsProjectileSold);
    isRadarSold = store.getInt(keys::kIsRadarSold);
    showWhenBought(rifle, isRifleSold);
    showWhenBought(Projectile, isProjectileSold);
    showWhenBought(Radar, isRadarSold);
}

void GameControl::onFrame() {
    moneyText->text = game::moneyText(moneyAmount(engine()));
}

void GameControl::gotoShop() {
    storeMoneyAndChange(engine(), moneyAmount(engine()), scenes::kShopScene);
}

void GameControl::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    storeMoneyAndChange(engine(), moneyAmount(engine()), scenes::kLevelSelect);
}

}  // namespace game
