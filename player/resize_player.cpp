/*
 * Polls three keys each frame and passes the pressed one's rise and scale to resize.
 */
#include "player/resize_player.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_service.h"
#include "platform/math/vec3.h"
#include "platform/physics/scene/collision_volume.h"

namespace player {

void ResizePlayer::onFrame() {
    const engine::InputState& input = engine().service<engine::InputService>().state();
    if (input.wasPressed(shrinkKey))
        resize(0.0f, 0.4f);
    else if (input.wasPressed(growKey))
        resize(0.5f, 1.25f);
    else if (input.wasPressed(growMoreKey))
        resize(1.0f, 1.5f);
}

void ResizePlayer::resize(float rise, float scale) {
    engine::SceneObject& self = object();
    // The rise adds up but the scale does not: two presses of growKey lift the player by 1 in
    // total and leave the scale at 1.25.
    self.setPosition(self.position() + engine::Vec3::up() * rise);
    self.setLocalScale(scale);
    // Refreshed last, so that the volumes follow the new position and scale.
    for (const engine::Ref<engine::CollisionVolume>& volume :
         self.findComponents<engine::CollisionVolume>())
        volume->refresh();
}

}  // namespace player
