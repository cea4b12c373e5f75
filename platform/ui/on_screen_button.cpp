/*
 * Latches onto one contact and refuses others until that contact ends or the button is
 * deactivated, stamping the engine frame of each accepted press.
 */
#include "platform/ui/on_screen_button.h"

#include "platform/core/engine.h"

namespace engine {

bool OnScreenButton::wasPressed() const {
    // Stamp 0 means no press, so frame 0 reports none.
    return pressedInFrame_ != 0 && pressedInFrame_ == engine().time().frameIndex();
}

bool OnScreenButton::pressBegan(const UiContact& contact, const PixelRect&) {
    if (holder_)
        return false;
    holder_ = contact.id;
    pressedInFrame_ = engine().time().frameIndex();
    return true;
}

void OnScreenButton::pressEnded(const UiContact& contact, const PixelRect&, bool) {
    if (holder_ == contact.id)
        holder_.reset();
}

}  // namespace engine
