#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/trigger_contact.h"

namespace player {

/// A shadow zone: an object tagged "Player" whose volume enters it is hidden ("Shadow"); one
/// tagged "Shadow" whose volume leaves it becomes visible again ("Player").
class TagChanger : public engine::Component {
  public:
    void onTriggerEnter(const engine::TriggerContact& contact) override;
    void onTriggerLeave(const engine::TriggerContact& contact) override;
};

}  // namespace player
