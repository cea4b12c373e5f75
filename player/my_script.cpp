/*
 * Copies the touch controls' state into the walk controller, which is looked up anew each frame,
 * overwriting what its axes held before.
 */
#include "player/my_script.h"

#include "platform/controllers/body_walk_controller.h"
#include "platform/core/scene_object.h"

namespace player {

void MyScript::onFrame() {
    engine::BodyWalkController& controller =
        object().findComponent<engine::BodyWalkController>().get();
    controller.RunAxis = MoveJoystick->direction();
    controller.JumpAxis = JumpButton->isHeld();
    controller.look()->LookAxis = TouchField->movement();
}

}  // namespace player
