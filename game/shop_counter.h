#pragma once

#include <cstdint>
#include <span>

#include "platform/core/component_ref.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"

namespace game {

/// One item on sale at a shop screen, as the screen's own fields hold it.
struct ShopSlot {
    const char* key;       ///< preference key of its purchase flag
    std::int32_t price;    ///< the money needed, and taken when it is bought
    const char* soldText;  ///< its price label after the purchase, e.g. "Machete Sold!"
    std::int32_t& flag;    ///< the screen's field with the flag as last read
    const engine::Ref<engine::UiLabel>& priceLabel;
    const engine::Ref<engine::UiButton>& buyButton;
};

/// What both shop screens do every frame: show the money, read each item's flag, and make
/// its button interactable exactly when the money covers the price (equal is enough) and the
/// item is not bought (any non-zero flag counts as bought).
void showShop(engine::Engine& engine, std::int32_t money,
              const engine::Ref<engine::UiLabel>& moneyAmountText, std::span<ShopSlot> slots);

/// A purchase: the money is lowered by the price, the flag stored at once, the label shows
/// the item sold and the button's object is switched off. Neither the money nor the flag is
/// tested (the button's being interactable stands for that), and the lowered money is not
/// stored: only leaving the shop does that.
void sell(engine::Engine& engine, std::int32_t& money, const ShopSlot& slot);

/// Starts over: money 0, every buy button back, every price label "Price: N$", and every key
/// of the store deleted (progress, the scene to continue and the saved position included).
/// The zero money reaches the store only when the shop is left.
void resetShop(engine::Engine& engine, std::int32_t& money, std::span<ShopSlot> slots);

}  // namespace game
