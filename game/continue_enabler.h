#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_button.h"

namespace game {

/// Sits beside a ContinueButton and greys its button out while there is nothing to continue
/// ("SavedScene" 0 or missing), so the player sees that continue would do nothing.
class ContinueEnabler : public engine::Component {
  public:
    engine::Ref<engine::UiButton> button;  ///< the continue button

    void onFrame() override;

    static void describe(engine::TypeBuilder<ContinueEnabler>& type) {
        type.field("button", &ContinueEnabler::button);
    }
};

}  // namespace game
