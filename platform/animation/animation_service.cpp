#include "platform/animation/animation_service.h"

#include "platform/animation/animation_controller.h"
#include "platform/animation/clip_player.h"
#include "platform/core/engine.h"

namespace engine {
namespace {

template <typename Animated>
void advanceAll(Engine& engine, float frameSeconds) {
    for (const Ref<Animated>& animated : engine.findComponents<Animated>()) {
        // An earlier one's events may have switched this one off or destroyed it.
        if (!animated.alive() || !animated->started() || !animated->activeAndEnabled())
            continue;
        Animated& running = animated.get();
        engine.runGuarded(running, "animation update", [&] { running.advance(frameSeconds); });
    }
}

}  // namespace

void AnimationService::onLateFrame(float frameSeconds) {
    advanceAll<AnimationController>(engine_, frameSeconds);
    advanceAll<ClipPlayer>(engine_, frameSeconds);
}

}  // namespace engine
