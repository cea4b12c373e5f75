#pragma once

#include "platform/core/type_builder.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/unit_range.h"

namespace engine {

/// A horizontal bar filled from the left to its value, from 0 to 1 (a loading screen's
/// progress). An interactable slider follows a contact that presses it: the value becomes
/// the contact's place along the bar.
///
/// Fields: "value" (0 to 1), "interactable" (default true).
class UiSlider : public UiElement {
  public:
    bool interactable = true;

    float value() const { return value_.value; }
    /// Clamped to 0 to 1; a value that is not a number counts as 0.
    void setValue(float value);

    bool handlesPress() const override { return true; }
    bool pressBegan(const UiContact& contact, const PixelRect& rect) override;
    void pressMoved(const UiContact& contact, const PixelRect& rect) override;

    static void describe(TypeBuilder<UiSlider>& type) {
        type.field("value", &UiSlider::value_).field("interactable", &UiSlider::interactable);
    }

  private:
    void follow(const UiContact& contact, const PixelRect& rect);

    UnitFraction value_;
};

}  // namespace engine
