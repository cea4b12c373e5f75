#include "game/shop_control.h"

#include "game/money.h"
#include "game/preference_keys.h"
#include "game/scene_names.h"
#include "platform/core/engine.h"

namespace game {

std::int32_t& ShopControl::moneyAmount() {
    return classMoney<ShopControl>(engine());
}

std::array<ShopSlot, 3> ShopControl::slots() {
    return {ShopSlot{keys::kIsRifleSold, kRiflePrice, "Machete Sold!", isRifleSold, riflePrice,
                     buyButton},
            ShopSlot{keys::kIsProjectileSold, kProjectilePrice, "Projectile Sold!",
                     isProjectileSold, ProjectilePrice, ProjectileBuyButton},
            ShopSlot{keys::kIsRadarSold, kRadarPrice, "Radar Sold!", isRadarSold, RadarPrice,
                     RadarBuyButton}};
}

void ShopControl::onStart() {
    moneyAmount() = engine().preferences().getInt(keys::kMoneyAmount);
}

void ShopControl::onFrame() {
    auto all = slots();
    showShop(engine(), moneyAmount(), moneyAmountText, all);
}

void ShopControl::buyRifle() {
    sell(engine(), moneyAmount(), slots()[0]);
}

void ShopControl::buyProjectile() {
    sell(engine(), moneyAmount(), slots()[1]);
}

void ShopControl::buyRadar() {
    sell(engine(), moneyAmount(), slots()[2]);
}

void ShopControl::exitShop() {
    storeMoneyAndChange(engine(), moneyAmount(), scenes::kLevelSelect);
}

void ShopControl::resetPlayerPrefs() {
    auto all = slots();
    resetShop(engine(), moneyAmount(), all);
}

}  // namespace game
