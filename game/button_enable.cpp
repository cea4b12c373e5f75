#include "game/button_enable.h"

#include "game/money.h"
#include "game/preference_keys.h"
#include "game/scene_names.h"
#include "platform/core/engine.h"

namespace game {

std::int32_t& ButtonEnable::moneyAmount() {
    return classMoney<ButtonEnable>(engine());
}

std::array<ShopSlot, 2> ButtonEnable::slots() {
    return {ShopSlot{keys::kIsRifleSold, kBut1Price, "Machete Sold!", isBut1Sold, But1Price,
                     buyButton},
            ShopSlot{keys::kIsProjectileSold, kBut2Price, "Projectile Sold!", isBut2Sold,
                     But2Price, ProjectileBuyButton}};
}

void ButtonEnable::onStart() {
    moneyAmount() = engine().preferences().getInt(keys::kMoneyAmount);
}

void ButtonEnable::onFrame() {
    auto all = slots();
    showShop(engine(), moneyAmount(), moneyAmountText, all);
}

void ButtonEnable::buyRifle() {
    sell(engine(), moneyAmount(), slots()[0]);
}

void ButtonEnable::buyProjectile() {
    sell(engine(), moneyAmount(), slots()[1]);
}

void ButtonEnable::exitShop() {
    storeMoneyAndChange(engine(), moneyAmount(), scenes::kLevelSelect);
}

void ButtonEnable::resetPlayerPrefs() {
    auto all = slots();
    resetShop(engine(), moneyAmount(), all);
}

}  // namespace game
