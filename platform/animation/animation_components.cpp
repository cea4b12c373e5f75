/*
 * Ties the two animation component types to the names under which a component registry knows them.
 */
#include "platform/animation/animation_components.h"

#include "platform/animation/animation_controller.h"
#include "platform/animation/clip_player.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& registry) {
    registry.add<AnimationController>("AnimationController");
    registry.add<ClipPlayer>("ClipPlayer");
}

}  // namespace engine
