#include "platform/animation/animation_service.h"

#include <type_traits>

#include "platform/animation/animation_controller.h"
#include "platform/animation/clip_player.h"
#include "platform/base/memory_prefetch.h"
#include "platform/core/engine.h"

namespace engine {

namespace {

// How many components ahead each stage is asked for: a component's block first, then what its
// fields lead to (its object, its rig's lists), then the bones those lists name. Each stage
// reads what the one before asked for, two updates (about a microsecond) after it was asked.
constexpr std::size_t kBlockAhead = 6;
constexpr std::size_t kPartsAhead = 4;
constexpr std::size_t kBonesAhead = 2;

}  // namespace

template <typename Animated>
void AnimationService::prefetchAhead(std::size_t index) const {
    // Components destroyed this frame are still in memory until its end; and reading a
    // component's lists for a hint changes nothing.
    const auto ahead = [&](std::size_t distance) {
        return index + distance < animated_.size()
                   ? static_cast<const Animated*>(animated_[index + distance])
                   : nullptr;
    };
    if (const Animated* animated = ahead(kBlockAhead))
        prefetchObject(animated);
    if (const Animated* animated = ahead(kPartsAhead))
        animated->prefetchParts();
    if (const Animated* animated = ahead(kBonesAhead))
        animated->prefetchBones();
}

template <typename Animated>
void AnimationService::advanceAll(float frameSeconds) {
    // Copied first: an event may attach components, which changes the scene's list. A
    // component attached meanwhile has not started, and would be passed over anyway.
    const auto listed = engine_.activeScene().componentList<Animated>();
    animated_.assign(listed.begin(), listed.end());
    for (std::size_t index = 0; index < animated_.size(); ++index) {
        prefetchAhead<Animated>(index);
        Component* component = animated_[index];
        // An earlier one's events may have switched this one off or destroyed it; a destroyed
        // one stays in memory until the end of the frame.
        if (component->destroyed() || !component->started())
            continue;
        auto& running = static_cast<Animated&>(*component);
        // A clip player that plays nothing does nothing when advanced: asked first, its object
        // need not be read. Most figures carry one that waits for their fall.
        if constexpr (std::is_same_v<Animated, ClipPlayer>) {
            if (!running.isPlaying())
                continue;
        }
        if (!component->activeAndEnabled())
            continue;
        engine_.runGuarded(running, "animation update", [&] { running.advance(frameSeconds); });
    }
}

void AnimationService::onLateFrame(float frameSeconds) {
    advanceAll<AnimationController>(frameSeconds);
    advanceAll<ClipPlayer>(frameSeconds);
}

}  // namespace engine
