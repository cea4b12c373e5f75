#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object_ref.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_label.h"

namespace game {

/// A level's money display and shop access, with the level's exit: the in-level money
/// counter is class-wide (coins and buying spots change it too), loaded from "MoneyAmount"
/// when it starts and stored only by going to the shop or through the exit. The three
/// items' objects show only when their purchase flag is exactly 1.
///
/// Its object's trigger volume is the exit: whatever enters stores the money and leaves for
/// "LevelSelect". Scenes give that volume a mask meeting only the player's layer.
class GameControl : public engine::Component {
  public:
    engine::Ref<engine::UiLabel> moneyText;  ///< shows the money
    engine::ObjectRef rifle;                 ///< the level's machete, shown when bought
    engine::ObjectRef Projectile;            ///< shown when the projectile weapon is bought
    engine::ObjectRef Radar;                 ///< shown when the radar is bought

    /// The class-wide in-level counter.
    static std::int32_t& moneyAmount(engine::Engine& engine);

    /// Stores the money and goes to "Shop Scene".
    void gotoShop();

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<GameControl>& type) {
        type.field("moneyText", &GameControl::moneyText)
            .field("rifle", &GameControl::rifle)
            .field("Projectile", &GameControl::Projectile)
            .field("Radar", &GameControl::Radar)
            .operation("gotoShop", &GameControl::gotoShop);
    }

  private:
    std::int32_t isRifleSold = 0;  ///< flags read when it started
    std::int32_t isProjectileSold = 0;
    std::int32_t isRadarSold = 0;
};

/// Shows a level's item object exactly when its purchase flag is 1 (a stored 2 hides it).
void showWhenBought(const engine::ObjectRef& item, std::int32_t flag);

}  // namespace game
