/*
 * The button operation and the trigger volume share ContinueGame(), which reads the store afresh
 * each time.
 */
#include "game/continue_button.h"

#include "game/preference_keys.h"
#include "platform/core/engine.h"

namespace game {

void ContinueButton::ContinueGame() {
    sceneToContinue = engine().preferences().getInt(keys::kSavedScene);
    // 0 means nothing saved, so scene 0 can't be continued into.
    if (sceneToContinue != 0)
        engine().scenes().change(sceneToContinue);
}

void ContinueButton::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    ContinueGame();
}

}  // namespace game
