#include "game/continue_enabler.h"

#include "game/preference_keys.h"
#include "platform/core/engine.h"

namespace game {

void ContinueEnabler::onFrame() {
    // Every frame, not once: a reset on the same screen takes the saved scene away.
    button->interactable = engine().preferences().getInt(keys::kSavedScene) != 0;
}

}  // namespace game
