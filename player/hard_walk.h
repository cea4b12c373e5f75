#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace player {

/// A hard floor that carries footsteps far: while the player stands in its trigger volume
/// the walk perception radius is 10 (renewed every physics step, so it wins over a light zone
/// that set another value meanwhile), and 1 once the player steps off it.
class HardWalk : public engine::Component {
  public:
    void onTriggerStay(engine::ObjectRef other) override;
    void onTriggerLeave(engine::ObjectRef other) override;
};

}  // namespace player
