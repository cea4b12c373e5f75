#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/input/key_field.h"

namespace player {

/// The fire button of the RayGun on its object: it holds the gun's fire off (isFiring true)
/// except while fireKey is held and the gun is in the player's hand (its object, or one of
/// its ancestors, carries the PlayerExample). Put it before the RayGun on the object, so
/// that the gun sees the button of the same frame.
class RayGunTrigger : public engine::Component {
  public:
    engine::Key fireKey = engine::Key::Mouse1;

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<RayGunTrigger>& type) {
        type.field("fireKey", &RayGunTrigger::fireKey);
    }
};

}  // namespace player
