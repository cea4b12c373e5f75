#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"

namespace game {

/// Makes the object that CastingToObject names flash while the pointer is over this
/// component's object: the blue channel sweeps between 25 and 250 in steps of 25 every
/// 0.05 s (green follows by 1 a step) and the tint is written every frame. When the pointer
/// leaves, the flash stops and the object turns white again; the channels and the direction
/// are kept, so the next flash goes on from there. Each channel is cut to its low 8 bits
/// (260 shows as 4).
class SelectedFlash : public engine::Component {
  public:
    static constexpr float kFlashStepSeconds = 0.05f;

    engine::ObjectRef selectedObject;  ///< the object being tinted
    std::int32_t redCol = 0;
    std::int32_t greenCol = 0;
    std::int32_t blueCol = 0;
    bool lookAtObject = false;     ///< the pointer is over this object
    bool flashingIn = true;        ///< the blue channel is moving down
    bool startedFlashing = false;  ///< FlashObject runs

    void onFrame() override;
    void onPointerOver() override;
    void onPointerLeave() override;

    static void describe(engine::TypeBuilder<SelectedFlash>& type) {
        type.field("selectedObject", &SelectedFlash::selectedObject)
            .field("redCol", &SelectedFlash::redCol)
            .field("greenCol", &SelectedFlash::greenCol)
            .field("blueCol", &SelectedFlash::blueCol)
            .field("lookAtObject", &SelectedFlash::lookAtObject)
            .field("flashingIn", &SelectedFlash::flashingIn)
            .field("startedFlashing", &SelectedFlash::startedFlashing)
            .sequence("FlashObject", &SelectedFlash::FlashObject);
    }

  private:
    engine::Sequence FlashObject();
    void flashStep();
    /// Tints selectedObject's renderer; nothing when there is no target.
    void tint(std::int32_t red, std::int32_t green, std::int32_t blue);
};

}  // namespace game
