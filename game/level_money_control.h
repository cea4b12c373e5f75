#pragma once

#include <cstdint>

#include "game/money.h"
#include "game/preference_keys.h"
#include "game/scene_names.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/trigger_contact.h"
#include "platform/ui/ui_label.h"

namespace game {

/// What both in-level controllers share: a class-wide money counter of Self's own, loaded
/// from "MoneyAmount" when the level starts and shown every frame, the way to the shop and
/// the level's exit. Both ways out store the counter first. Whatever enters the object's
/// trigger volume is the exit (nothing tests what it is; scenes give the volume a mask that
/// meets only the player's layer) and leaves for "LevelSelect".
template <typename Self>
class LevelMoneyControl : public engine::Component {
  public:
    engine::Ref<engine::UiLabel> moneyText;  ///< shows the money

    /// The class-wide counter.
    static std::int32_t& moneyAmount(engine::Engine& engine) { return classMoney<Self>(engine); }

    /// Stores the money and goes to "Shop Scene".
    void gotoShop() { storeMoneyAndChange(engine(), moneyAmount(engine()), scenes::kShopScene); }

    void onFrame() override { moneyText->text = game::moneyText(moneyAmount(engine())); }
    void onTriggerEnter(const engine::TriggerContact& contact) override {
        if (contact.ownIsTrigger)
            storeMoneyAndChange(engine(), moneyAmount(engine()), scenes::kLevelSelect);
    }

  protected:
    void loadMoney() { moneyAmount(engine()) = engine().preferences().getInt(keys::kMoneyAmount); }
};

/// Shows a level's item object exactly when its purchase flag is 1 (a stored 2 hides it).
inline void showWhenBought(const engine::ObjectRef& item, std::int32_t flag) {
    item->setActive(flag == 1);
}

}  // namespace game
