/*
 * Lists the screen's three items for the shared shop code. Each buy operation passes only a
 * position in the `slots()` array, so that array's order and the indices 0, 1 and 2 must change
 * together.
 */
#include "game/shop_control.h"

#include "game/preference_keys.h"

namespace game {

std::array<ShopSlot, 3> ShopControl::slots() {
    return {ShopSlot{keys::kIsRifleSold, kRiflePrice, "Machete Sold!", isRifleSold, riflePrice,
                     buyButton},
            ShopSlot{keys::kIsProjectileSold, kProjectilePrice, "Projectile Sold!",
                     isProjectileSold, ProjectilePrice, ProjectileBuyButton},
            ShopSlot{keys::kIsRadarSold, kRadarPrice, "Radar Sold!", isRadarSold, RadarPrice,
                     RadarBuyButton}};
}

void ShopControl::buyRifle() {
    buy(0);
}

void ShopControl::buyProjectile() {
    buy(1);
}

void ShopControl::buyRadar() {
    buy(2);
}

}  // namespace game
