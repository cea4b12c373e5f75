/*
 * Turns an image on at trigger entry and off at leaving, ignoring contacts in which its own volume
 * is solid.
 */
#include "game/ui_appear.h"

namespace game {

void UIAppear::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    customImage->setEnabled(true);
}

void UIAppear::onTriggerLeave(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger)
        return;
    customImage->setEnabled(false);
}

}  // namespace game
