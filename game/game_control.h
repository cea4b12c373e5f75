#pragma once

#include <cstdint>

#include "game/level_money_control.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"

namespace game {

/// A level's money display, shop access and exit (see LevelMoneyControl). Its counter is the
/// in-level money that coins and buying spots change too. The three items' objects show only
/// when their purchase flag is exactly 1.
class GameControl : public LevelMoneyControl<GameControl> {
  public:
    engine::ObjectRef rifle;       ///< the level's machete, shown when bought
    engine::ObjectRef Projectile;  ///< shown when the projectile weapon is bought
    engine::ObjectRef Radar;       ///< shown when the radar is bought

    void onStart() override;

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

}  // namespace game
