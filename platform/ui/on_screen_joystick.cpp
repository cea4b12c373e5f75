/*
 * Turns the position of one captured contact into a direction. A press captures and steers at
 * once; moves and releases count only when their id matches the holder.
 */
#include "platform/ui/on_screen_joystick.h"

#include <algorithm>

namespace engine {

bool OnScreenJoystick::pressBegan(const UiContact& contact, const PixelRect& rect) {
    if (holder_)
        return false;  // one finger steers at a time
    holder_ = contact.id;
    steer(contact.position, rect);
    return true;
}

void OnScreenJoystick::pressMoved(const UiContact& contact, const PixelRect& rect) {
    if (holder_ == contact.id)
        steer(contact.position, rect);
}

void OnScreenJoystick::pressEnded(const UiContact& contact, const PixelRect&, bool) {
    if (holder_ == contact.id)
        onDeactivated();
}

void OnScreenJoystick::onDeactivated() {
    holder_.reset();
    direction_ = {};
}

void OnScreenJoystick::steer(Vec2 position, const PixelRect& rect) {
    const Vec2 size = rect.size();
    // A 200 x 200 rectangle with handleRange 1 gives radius 100, so a finger 50 pixels right of
    // centre yields (0.5, 0).
    const float radius = 0.5f * std::min(size.x, size.y) * handleRange;
    const Vec2 centre = rect.center();
    // Screen y grows downward; a joystick pushed up steers forward.
    const Vec2 offset{position.x - centre.x, centre.y - position.y};
    // The negated test also catches a NaN radius before the division.
    if (!(radius > 0.0f)) {
        direction_ = {};
        return;
    }
    Vec2 steered = offset / radius;
    const float length = steered.length();
    if (length > 1.0f)
        steered = steered / length;
    // Tests the length from before clamping.
    direction_ = length < deadZone ? Vec2{} : steered;
}

}  // namespace engine
