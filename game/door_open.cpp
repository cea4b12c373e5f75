#include "game/door_open.h"

#include "platform/audio/sound_emitter.h"
#include "platform/core/scene_object.h"

namespace game {

void DoorOpen::onTriggerStay(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    // Both are asked again every step; what already plays goes on undisturbed, so the creak
    // is heard whole rather than started over fifty times a second.
    hingehere->play();
    engine::SoundEmitter& sound = object().findComponent<engine::SoundEmitter>().get();
    if (!sound.isPlaying())
        sound.play();
}

}  // namespace game
