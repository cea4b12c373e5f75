#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object_ref.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_label.h"

namespace game {

/// The two-item variant of GameControl (machete and projectile weapon), with a class-wide
/// counter of its own that coins and buying spots leave alone.
class LevelControl : public engine::Component {
  public:
    engine::Ref<engine::UiLabel> moneyText;  ///< shows the money
    engine::ObjectRef But1;                  ///< shown when the machete is bought
    engine::ObjectRef But2;                  ///< shown when the projectile weapon is bought

    /// The class-wide counter.
    static std::int32_t& moneyAmount(engine::Engine& engine);

    /// Stores the money and goes to "Shop Scene".
    void gotoShop();

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;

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
