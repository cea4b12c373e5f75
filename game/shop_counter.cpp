/*
 * Carries out a shop screen's steps on slots that refer to the screen's own fields. Flags read in
 * `showShop` land in those fields, while `sell` and `resetShop` change only the store and leave
 * the fields for the next `showShop` to refresh.
 */
#include "game/shop_counter.h"

#include "game/money.h"
#include "game/preference_keys.h"

namespace game {

void showShop(engine::Engine& engine, std::int32_t money,
              const engine::Ref<engine::UiLabel>& moneyAmountText, std::span<ShopSlot> slots) {
    moneyAmountText->text = moneyText(money);
    for (ShopSlot& slot : slots)
        slot.flag = engine.preferences().getInt(slot.key);
    // Money 10 against prices 15, 10 and 7 offers the last two items, if unsold.
    for (ShopSlot& slot : slots)
        slot.buyButton->interactable = money >= slot.price && slot.flag == 0;
}

void sell(engine::Engine& engine, std::int32_t& money, const ShopSlot& slot) {
    money -= slot.price;
    engine.preferences().setInt(slot.key, 1);
    slot.priceLabel->text = slot.soldText;
    slot.buyButton->object().setActive(false);
}

void resetShop(engine::Engine& engine, std::int32_t& money, std::span<ShopSlot> slots) {
    money = 0;
    for (ShopSlot& slot : slots)
        slot.buyButton->object().setActive(true);
    for (ShopSlot& slot : slots)
        slot.priceLabel->text = priceText(slot.price);
    engine.preferences().deleteAll();
}

}  // namespace game
