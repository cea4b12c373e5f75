/*
 * Turns a contact's horizontal place into the slider's value; a press and its later moves both go
 * through follow and setValue, and a press is refused while the slider is not interactable.
 */
#include "platform/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiSlider::setValue(float value) {
    // std::clamp would hand NaN back unchanged, so it is caught first.
    value_.value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

bool UiSlider::pressBegan(const UiContact& contact, const PixelRect& rect) {
    if (!interactable)
        return false;
    follow(contact, rect);
    return true;
}

void UiSlider::pressMoved(const UiContact& contact, const PixelRect& rect) {
    if (interactable)
        follow(contact, rect);
}

void UiSlider::follow(const UiContact& contact, const PixelRect& rect) {
    const float width = rect.size().x;
    // With min.x 100 and width 200, a contact at 150 gives 0.25; an empty rect gives 0 without
    // dividing.
    setValue(width > 0.0f ? (contact.position.x - rect.min.x) / width : 0.0f);
}

}  // namespace engine
