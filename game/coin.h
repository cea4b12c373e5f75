#pragma once

#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// A coin: whatever enters its object's trigger volume adds 1 to the level's money
/// (GameControl's counter) and plays the coin's sound; the coin goes a second later. Every
/// entry within that second adds 1 more.
class Coin : public engine::Component {
  public:
    static constexpr float kSecondsToDisappear = 1.0f;

    /// Switches the coin's object off.
    void DisApper();
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<Coin>& type) {
        type.operation("DisApper", &Coin::DisApper);
    }
};

}  // namespace game
