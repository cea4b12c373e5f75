/*
 * Pays out on trigger entry and delays the switch-off, so the sound starts while the object is
 * still active.
 */
#include "game/coin.h"

#include "game/game_control.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/scene_object.h"

namespace game {

void Coin::DisApper() {
    object().setActive(false);
}

void Coin::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    GameControl::moneyAmount(engine()) += 1;
    // The call goes by name, so this text must match the operation in describe().
    callAfter("DisApper", kSecondsToDisappear);
    object().findComponent<engine::SoundEmitter>()->play();
}

}  // namespace game
