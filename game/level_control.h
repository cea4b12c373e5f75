#pragma once

#include <cstdint>

#include "game/level_money_control.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"

namespace game {

/// The two-item variant of GameControl (machete and projectile weapon), with a class-wide
/// counter of its own that coins and buying spots leave alone.
class LevelControl : public LevelMoneyControl<LevelControl> {
  public:
    engine::ObjectRef But1;  ///< shown when the machete is bought
    engine::ObjectRef But2;  ///< shown when the projectile weapon is bought

    void onStart() override;

    static void describe(engine::TypeBuilder<LevelControl>& type) {
        type.field("moneyText", &LevelControl::moneyText)
            .field("But1", &LevelControl::But1)
            .field("But2", &LevelControl::But2)
            .operation("gotoShop", &LevelControl::gotoShop);
    }

  private:
    std::int32_t isBut1Sold = 0;  ///< flags read when it started
    std::int32_t isBut2Sold = 0;
};

}  // namespace game
