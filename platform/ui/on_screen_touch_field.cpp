#include "platform/ui/on_screen_touch_field.h"

#include "platform/core/engine.h"

namespace engine {

Vec2 OnScreenTouchField::movement() const {
    return movedInFrame_ == engine().time().frameIndex() ? movement_ : Vec2{};
}

bool OnScreenTouchField::pressBegan(const UiContact& contact, const PixelRect&) {
    if (holder_)
        return false;
    holder_ = contact.id;
    return true;
}

void OnScreenTouchField::pressMoved(const UiContact& contact, const PixelRect&) {
    if (holder_ != contact.id)
        return;
    const std::uint64_t frame = engine().time().frameIndex();
    if (movedInFrame_ != frame) {
        movement_ = {};
        movedInFrame_ = frame;
    }
    // Screen y grows downward; a finger moving up looks up.
    movement_ += Vec2{contact.movement.x, -contact.movement.y};
}

void OnScreenTouchField::pressEnded(const UiContact& contact, const PixelRect& rect, bool) {
    // The last stretch before the finger came up still counts for this frame.
    if (holder_ != contact.id)
        return;
    pressMoved(contact, rect);
    holder_.reset();
}

void OnScreenTouchField::onDeactivated() {
    holder_.reset();
    movement_ = {};
    movedInFrame_ = 0;
}

}  // namespace engine
