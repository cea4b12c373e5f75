#include "platform/animation/animation_service.h"

#include "platform/animation/animation_controller.h"
#include "platform/animation/clip_player.h"
#include "platform/core/engine.h"

namespace engine {

template <typename Animated>
void AnimationService::advanceAll(float frameSeconds) {
    // Copied first: an event may attach components, which changes the scene's list. A
    // component attached meanwhile has not started, and would be passed over anyway.
    const auto listed = engine_.activeScene().componentList<Animated>();
    animated_.assign(listed.begin(), listed.end());
    for (Component* component : animated_) {
        // An earlier one's events may have switched this one off or destroyed it; a destroyed
        // one stays in memory until the end of the frame.
        if (component->destroyed() || !component->started() || !component->activeAndEnabled())
            continue;
        auto& running = static_cast<Animated&>(*component);
        engine_.runGuarded(running, "animation update", [&] { running.advance(frameSeconds); });
    }
}

void AnimationService::onLateFrame(float frameSeconds) {
    advanceAll<AnimationController>(frameSeconds);
    advanceAll<ClipPlayer>(frameSeconds);
}

}  // namespace engine
