#pragma once

#include <cstddef>
#include <cstdint>

#include "game/money.h"
#include "game/preference_keys.h"
#include "game/scene_names.h"
#include "game/shop_counter.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_label.h"

namespace game {

/// What both shop screens share: a class-wide money counter of Self's own, loaded from
/// "MoneyAmount" when the screen starts, shown every frame with the items' buttons offered
/// as the money allows, and stored only when the shop is left. Self lists its items with
/// slots().
template <typename Self>
class ShopScreen : public engine::Component {
  public:
    engine::Ref<engine::UiLabel> moneyAmountText;  ///< shows the money

    /// Stores the money and goes to "LevelSelect".
    void exitShop() { storeMoneyAndChange(engine(), moneyAmount(), scenes::kLevelSelect); }
    /// Money 0, buttons and price labels back, every stored key deleted.
    void resetPlayerPrefs() {
        auto all = self().slots();
        resetShop(engine(), moneyAmount(), all);
    }

    void onStart() override { moneyAmount() = engine().preferences().getInt(keys::kMoneyAmount); }
    void onFrame() override {
        auto all = self().slots();
        showShop(engine(), moneyAmount(), moneyAmountText, all);
    }

  protected:
    /// The class-wide counter.
    std::int32_t& moneyAmount() { return classMoney<Self>(engine()); }
    /// Buys the item at `index` of slots().
    void buy(std::size_t index) { sell(engine(), moneyAmount(), self().slots()[index]); }

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace game
