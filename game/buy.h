#pragma once

#include "game/shop_control.h"
#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// A buying spot in a level: while something stays in its object's trigger volume with E
/// held, the in-level money drops by 1, the spot switches itself off (so it acts once) and
/// the machete is bought from the active scene's first ShopControl, when there is one.
class Buy : public engine::Component {
  public:
    void onTriggerStay(const engine::TriggerContact& contact) override;

  private:
    /// Found in the active scene when first needed; nothing is bought while there is none.
    engine::Ref<ShopControl> shop;
};

}  // namespace game
