/*
 * Lists the screen's two items as rows of stored flag, price and widgets, and turns each purchase
 * operation into a row index.
 */
#include "game/button_enable.h"

#include "game/preference_keys.h"

namespace game {

std::array<ShopSlot, 2> ButtonEnable::slots() {
    return {
        ShopSlot{keys::kIsRifleSold, kBut1Price, "Machete Sold!", isBut1Sold, But1Price, buyButton},
        ShopSlot{keys::kIsProjectileSold, kBut2Price, "Projectile Sold!", isBut2Sold, But2Price,
                 ProjectileBuyButton}};
}

// 0 is the machete's row in slots(), so the order there matters.
void ButtonEnable::buyRifle() {
    buy(0);
}

void ButtonEnable::buyProjectile() {
    buy(1);
}

}  // namespace game
