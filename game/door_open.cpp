#include "game/door_open.h"

#include "platform/audio/sound_emitter.h"
#include "platform/core/scene_object.h"

namespace game {

void DoorOpen::onTriggerStay(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    // Asked every step while something stays, but played once: a hinge whose opening had run
    // to its end would start again from shut, and the door would swing shut and open again
    // for as long as the player stands in the doorway, creaking each time.
    if (opened_)
        return;
    hingehere->play();
    object().findComponent<engine::SoundEmitter>()->play();
    opened_ = true;
}

}  // namespace game
