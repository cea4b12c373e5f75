#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/ui_element.h"

namespace engine {

/// An on-screen button for phones (jump): held while a finger (or the pointer) that went down
/// on it stays down, wherever it moves.
class OnScreenButton : public UiElement {
  public:
    bool isHeld() const { return holder_.has_value(); }
    /// It went down during this frame's input.
    bool wasPressed() const;

    bool handlesPress() const override { return true; }
    bool pressBegan(const UiContact& contact, const PixelRect& rect) override;
    void pressEnded(const UiContact& contact, const PixelRect& rect, bool overSelf) override;
    void onDeactivated() override { holder_.reset(); }

  private:
    std::optional<ContactId> holder_;
    std::uint64_t pressedInFrame_ = 0;  ///< engine frame index of the last press; 0: none
};

}  // namespace engine
