#pragma once

#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_image.h"

namespace game {

/// Shows an image while something is in its object's trigger volume (a hint on a wall):
/// switched on when anything enters, off when it leaves.
class UIAppear : public engine::Component {
  public:
    void onTriggerEnter(const engine::TriggerContact& contact) override;
    void onTriggerLeave(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<UIAppear>& type) {
        type.field("customImage", &UIAppear::customImage);
    }

  private:
    engine::Ref<engine::UiImage> customImage;  ///< set from level data
};

}  // namespace game
