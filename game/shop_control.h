#pragma once

#include <array>
#include <cstdint>

#include "game/shop_counter.h"
#include "game/shop_screen.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"

namespace game {

/// The three-item shop screen: the machete (15), the projectile weapon (10) and the radar
/// (7). Its money counter is class-wide, loaded from "MoneyAmount" when it starts and stored
/// only when the shop is left; each purchase flag is stored the moment the item is bought.
class ShopControl : public ShopScreen<ShopControl> {
  public:
    static constexpr std::int32_t kRiflePrice = 15;
    static constexpr std::int32_t kProjectilePrice = 10;
    static constexpr std::int32_t kRadarPrice = 7;

    engine::Ref<engine::UiLabel> riflePrice;       ///< the machete's price label
    engine::Ref<engine::UiLabel> ProjectilePrice;  ///< the projectile weapon's price label
    engine::Ref<engine::UiLabel> RadarPrice;       ///< the radar's price label
    engine::Ref<engine::UiButton> buyButton;       ///< buys the machete
    engine::Ref<engine::UiButton> ProjectileBuyButton;
    engine::Ref<engine::UiButton> RadarBuyButton;

    void buyRifle();
    void buyProjectile();
    void buyRadar();

    static void describe(engine::TypeBuilder<ShopControl>& type) {
        type.field("moneyAmountText", &ShopControl::moneyAmountText)
            .field("riflePrice", &ShopControl::riflePrice)
            .field("ProjectilePrice", &ShopControl::ProjectilePrice)
            .field("RadarPrice", &ShopControl::RadarPrice)
            .field("buyButton", &ShopControl::buyButton)
            .field("ProjectileBuyButton", &ShopControl::ProjectileBuyButton)
            .field("RadarBuyButton", &ShopControl::RadarBuyButton)
            .operation("buyRifle", &ShopControl::buyRifle)
            .operation("buyProjectile", &ShopControl::buyProjectile)
            .operation("buyRadar", &ShopControl::buyRadar)
            .operation("exitShop", &ShopControl::exitShop)
            .operation("resetPlayerPrefs", &ShopControl::resetPlayerPrefs);
    }

  private:
    friend class ShopScreen<ShopControl>;
    std::array<ShopSlot, 3> slots();

    std::int32_t isRifleSold = 0;  ///< flags as last read from the store
    std::int32_t isProjectileSold = 0;
    std::int32_t isRadarSold = 0;
};

}  // namespace game
