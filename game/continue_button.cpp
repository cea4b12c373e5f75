#include "game/continue_button.h"

#include "game/preference_keys.h"
#include "platform/core/engine.h"

namespace game {

void ContinueButton::ContinueGame() {
    sceneToContinue = engine().preferences().getInt(keys::kSavedScene);
    if (sceneToContinue != 0)
        engine().scenes().change(sceneToContinue);
}

void ContinueButton::onTriggerEnter(engine::ObjectRef) {
    ContinueGame();
}

}  // namespace game
