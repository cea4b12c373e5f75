#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/service.h"
#include "platform/input/pointer_picker.h"
#include "platform/math/vec2.h"

namespace engine {

/// Pointer over and leave: once a frame (step 6) a ray from the main camera through the
/// pointer meets the nearest object (found by the picker); the components of that object get
/// onPointerOver in every frame it stays the one, and onPointerLeave once when it stops being
/// it: the pointer moved off, something came in front, the object or the component was
/// switched off. A component that is destroyed gets no further call.
///
/// With the cursor locked (mouse look) the ray goes through the middle of the screen, where
/// the crosshair is; otherwise through the pointer's position, once one came. Without the
/// input service, a main camera or a known pointer position nothing is pointed at.
class PointerService : public Service {
  public:
    /// Runs before the other late-frame services (animation, crowd, audio), so that what a
    /// pointer handler sets is in place for them in the same frame.
    static constexpr int kOrder = -10;

    PointerService(Engine& engine, std::unique_ptr<PointerPicker> picker);

    std::string_view name() const override { return "pointer"; }
    int order() const override { return kOrder; }
    void onLateFrame(float frameSeconds) override;

    /// Replaces how the pointed-at object is found (physics brings its own ray cast).
    void setPicker(std::unique_ptr<PointerPicker> picker);

    /// The object the pointer was over at the last step 6; empty if none.
    ObjectRef pointedAt() const { return pointedAt_; }
    /// The screen point the ray goes through this frame, in pixels; none as said above.
    std::optional<Vec2> pointerPoint() const;

  private:
    /// The object the pointer is over now; empty if none.
    ObjectRef findPointedAt() const;

    Engine& engine_;
    std::unique_ptr<PointerPicker> picker_;
    ObjectRef pointedAt_;
    std::vector<ComponentRef> receivers_;  ///< got onPointerOver in the last frame
};

}  // namespace engine
