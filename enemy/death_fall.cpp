/*
 * Polls the animation controller found at start and starts the fall clip once that is off.
 */
#include "enemy/death_fall.h"

#include "platform/core/scene_object.h"

namespace enemy {

void DeathFall::onStart() {
    controller_ = object().findComponent<engine::AnimationController>();
    fall_ = object().findComponent<engine::ClipPlayer>();
}

void DeathFall::onFrame() {
    // Without the fallen_ latch, every later frame would call play() again.
    if (fallen_ || controller_->enabled())
        return;
    fall_->play();
    fallen_ = true;
}

}  // namespace enemy
