#include "game/ui_appear.h"

namespace game {

void UIAppear::onTriggerEnter(engine::ObjectRef) {
    customImage->setEnabled(true);
}

void UIAppear::onTriggerLeave(engine::ObjectRef) {
    customImage->setEnabled(false);
}

}  // namespace game
