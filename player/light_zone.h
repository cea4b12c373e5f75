#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/trigger_contact.h"

namespace player {

/// What the two kinds of light zone share: a player (an object with a PlayerExample) whose
/// volume enters the zone's trigger volume becomes visible, tagged "Player", with walk
/// perception radius 5; one whose volume leaves it is hidden again, tagged "Shadow", with
/// radius 1. Every entry and exit acts at once, whatever other zones the player is in.
class LightZone : public engine::Component {
  public:
    void onTriggerEnter(const engine::TriggerContact& contact) override;
    void onTriggerLeave(const engine::TriggerContact& contact) override;

  protected:
    LightZone() = default;

    /// The player's objects, once for each of their volumes inside, in order of entry.
    const std::vector<engine::ObjectRef>& inside() const { return inside_; }
    /// What a player's leaving does: tag "Shadow", walk perception radius 1.
    static void darken(engine::SceneObject& player);

  private:
    std::vector<engine::ObjectRef> inside_;
};

}  // namespace player
