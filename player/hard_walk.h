#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/trigger_contact.h"

namespace player {

/// A hard floor that carries footsteps far: while the player stands in its trigger volume
/// the walk perception radius is 10 (renewed every physics step, so it wins over a light zone
/// that set another value meanwhile), and 1 once the player steps off it.
class HardWalk : public engine::Component {
  public:
    void onTriggerStay(const engine::TriggerContact& contact) override;
    void onTriggerLeave(const engine::TriggerContact& contact) override;
};

}  // namespace player
