#pragma once

#include <cstdint>
#include <optional>

#include "platform/math/vec2.h"
#include "platform/ui/ui_element.h"

namespace engine {

/// An on-screen area for looking around on phones: a finger (or the pointer) that goes down
/// on it drags until it comes up, also beyond the area's edges.
class OnScreenTouchField : public UiElement {
  public:
    /// How far the dragging finger moved during this frame's input, in pixels, x to the right
    /// and y up; zero when it did not move or nothing drags.
    Vec2 movement() const;
    bool isHeld() const { return holder_.has_value(); }

    bool handlesPress() const override { return true; }
    bool pressBegan(const UiContact& contact, const PixelRect& rect) override;
    void pressMoved(const UiContact& contact, const PixelRect& rect) override;
    void pressEnded(const UiContact& contact, const PixelRect& rect, bool overSelf) override;
    void onDeactivated() override;

  private:
    std::optional<ContactId> holder_;
    Vec2 movement_;
    std::uint64_t movedInFrame_ = 0;  ///< engine frame index that movement_ belongs to
};

}  // namespace engine
