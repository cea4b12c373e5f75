#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// Continues in the scene last left for the menu ("SavedScene"); nothing when there is none
/// (0 or missing). Continuing does not clear it, so it can be done again.
class ContinueButton : public engine::Component {
  public:
    std::int32_t sceneToContinue = 0;  ///< "SavedScene" as read on the last continue

    void ContinueGame();
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<ContinueButton>& type) {
        type.field("sceneToContinue", &ContinueButton::sceneToContinue)
            .operation("ContinueGame", &ContinueButton::ContinueGame);
    }
};

}  // namespace game
