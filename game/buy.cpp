/*
 * Turns a held key inside a trigger volume into one purchase, taking the money and switching the
 * spot off before it looks for a shop.
 */
#include "game/buy.h"

#include <vector>

#include "game/game_control.h"
#include "game/use_key.h"
#include "platform/core/engine.h"

namespace game {

void Buy::onTriggerStay(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    if (!useKeyHeld(engine()))
        return;
    GameControl::moneyAmount(engine()) -= 1;
    object().setActive(false);
    // The reference found is kept and searched for again only once its target is gone.
    if (!shop.alive()) {
        const std::vector<engine::Ref<ShopControl>> found = engine().findComponents<ShopControl>();
        if (found.empty())
            return;
        shop = found.front();
    }
    shop->buyRifle();
}

}  // namespace game
