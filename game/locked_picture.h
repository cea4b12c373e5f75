#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/render/color.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace game {

/// Dims the picture on a button while the button is locked (not interactable), as level
/// selection locks the levels not yet reached, so that a locked level reads as locked at a
/// glance and not only by its frame.
class LockedPicture : public engine::Component {
  public:
    engine::Ref<engine::UiButton> button;  ///< whose lock is shown
    engine::Ref<engine::UiImage> picture;  ///< tinted
    /// The picture's tint while locked; unlocked it is white (the picture as drawn).
    engine::Color lockedTint{0.3f, 0.3f, 0.3f, 1.0f};

    void onFrame() override;

    static void describe(engine::TypeBuilder<LockedPicture>& type) {
        type.field("button", &LockedPicture::button)
            .field("picture", &LockedPicture::picture)
            .field("lockedTint", &LockedPicture::lockedTint);
    }
};

}  // namespace game
