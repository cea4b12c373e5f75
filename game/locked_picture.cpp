#include "game/locked_picture.h"

namespace game {

void LockedPicture::onFrame() {
    // Every frame, not once: level selection locks its buttons when it starts, which may be
    // after this component started.
    picture->color = button->interactable ? engine::Color::white() : lockedTint;
}

}  // namespace game
