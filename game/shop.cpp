/*
 * Both purchases write one log line and change no money, flag or item.
 */
#include "game/shop.h"

#include "platform/log/log.h"

namespace game {

void Shop::PurchaseStandardTurret() {
    log().info("standardPurchased");
}

void Shop::PurchaseAnotherTurret() {
    log().info("another Purchased");
}

}  // namespace game
