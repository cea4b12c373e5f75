#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_label.h"

namespace player {

/// An on-screen shot counter of its own (not the ray gun's): every frame it shows the count,
/// then a press of the secondary mouse button lowers it by one, unless firing is held off or
/// nothing is left. The label thus shows a lowered count one frame later.
class AmmoDisplay : public engine::Component {
  public:
    std::int32_t ammo = 0;                     ///< shots left, set in the scene
    bool isFiring = false;                     ///< while true, presses do not count
    engine::Ref<engine::UiLabel> ammoDisplay;  ///< shows ammo

    void onFrame() override;

    static void describe(engine::TypeBuilder<AmmoDisplay>& type) {
        type.field("ammo", &AmmoDisplay::ammo)
            .field("isFiring", &AmmoDisplay::isFiring)
            .field("ammoDisplay", &AmmoDisplay::ammoDisplay);
    }
};

}  // namespace player
