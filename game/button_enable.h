#pragma once

#include <array>
#include <cstdint>

#include "game/shop_counter.h"
#include "game/shop_screen.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"

namespace game {

/// The two-item shop screen: the machete (5) and the projectile weapon (10), with a
/// class-wide money counter of its own, kept as ShopControl keeps its.
class ButtonEnable : public ShopScreen<ButtonEnable> {
  public:
    static constexpr std::int32_t kBut1Price = 5;   ///< the machete
    static constexpr std::int32_t kBut2Price = 10;  ///< the projectile weapon

    engine::Ref<engine::UiLabel> But1Price;   ///< the machete's price label
    engine::Ref<engine::UiLabel> But2Price;   ///< the projectile weapon's price label
    engine::Ref<engine::UiButton> buyButton;  ///< buys the machete
    engine::Ref<engine::UiButton> ProjectileBuyButton;

    void buyRifle();
    void buyProjectile();

    static void describe(engine::TypeBuilder<ButtonEnable>& type) {
        type.field("moneyAmountText", &ButtonEnable::moneyAmountText)
            .field("But1Price", &ButtonEnable::But1Price)
            .field("But2Price", &ButtonEnable::But2Price)
            .field("buyButton", &ButtonEnable::buyButton)
            .field("ProjectileBuyButton", &ButtonEnable::ProjectileBuyButton)
            .operation("buyRifle", &ButtonEnable::buyRifle)
            .operation("buyProjectile", &ButtonEnable::buyProjectile)
            .operation("exitShop", &ButtonEnable::exitShop)
            .operation("resetPlayerPrefs", &ButtonEnable::resetPlayerPrefs);
    }

  private:
    friend class ShopScreen<ButtonEnable>;
    std::array<ShopSlot, 2> slots();

    std::int32_t isBut1Sold = 0;  ///< the machete's flag as last read
    std::int32_t isBut2Sold = 0;  ///< the projectile weapon's flag as last read
};

}  // namespace game
