#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace player {

/// Removes its object a while after it starts: effects that clear themselves (blood where a
/// blow lands, a projectile's burst).
class RemoveAfter : public engine::Component {
  public:
    float seconds = 1.0f;  ///< unit: seconds of game time after the start

    void onStart() override;

    static void describe(engine::TypeBuilder<RemoveAfter>& type) {
        type.field("seconds", &RemoveAfter::seconds);
    }
};

}  // namespace player
