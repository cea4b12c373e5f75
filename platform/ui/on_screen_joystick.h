#pragma once

#include <optional>

#include "platform/core/type_builder.h"
#include "platform/math/vec2.h"
#include "platform/ui/ui_element.h"

namespace engine {

/// A fixed on-screen joystick for phones: a finger (or the pointer) that goes down on it
/// steers until it comes up. Its direction points from the centre of the rectangle toward the
/// finger, x to the right and y up, with length from 0 to 1: 1 at the handle range.
///
/// Fields: "handleRange" (the distance that gives full length, as a fraction of half the
/// rectangle's smaller side; default 1), "deadZone" (lengths below it count as 0; default 0).
class OnScreenJoystick : public UiElement {
  public:
    float handleRange = 1.0f;
    float deadZone = 0.0f;

    /// Zero while no contact holds the joystick.
    Vec2 direction() const { return direction_; }
    bool isHeld() const { return holder_.has_value(); }

    bool handlesPress() const override { return true; }
    bool pressBegan(const UiContact& contact, const PixelRect& rect) override;
    void pressMoved(const UiContact& contact, const PixelRect& rect) override;
    void pressEnded(const UiContact& contact, const PixelRect& rect, bool overSelf) override;
    void onDeactivated() override;

    static void describe(TypeBuilder<OnScreenJoystick>& type) {
        type.field("handleRange", &OnScreenJoystick::handleRange)
            .field("deadZone", &OnScreenJoystick::deadZone);
    }

  private:
    void steer(Vec2 position, const PixelRect& rect);

    std::optional<ContactId> holder_;
    Vec2 direction_;
};

}  // namespace engine
