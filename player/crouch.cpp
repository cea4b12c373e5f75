#include "player/crouch.h"

#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "player/player_example.h"

namespace player {

void Crouch::onStart() {
    cc = object().findComponent<engine::CharacterCapsule>();
    fpsc = object().findComponent<engine::CapsuleWalkController>();
    originalHeight = cc->height();
}

void Crouch::onFrame() {
    if (!engine().service<engine::InputService>().state().wasPressed(crouchkey))
        return;
    log().info("crouch");
    crouch = !crouch;
    if (crouch) {
        cc->setHeight(CrouchHeight);
        fpsc->object().findComponent<PlayerExample>()->Crouch();
    } else {
        // Standing up leaves the walk perception radius as it is until a zone changes it.
        cc->setHeight(originalHeight);
    }
}

}  // namespace player
