/*
 * Posts a text on request or on trigger entry; both set posted_, which silences later entries
 * while once is set.
 */
#include "player/hud_message.h"

#include "platform/core/scene_object.h"
#include "player/message_line.h"

namespace player {

void HudMessage::Post() {
    MessageLine::post(engine(), text);
    posted_ = true;
}

void HudMessage::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.ownIsTrigger || (once && posted_))
        return;
    const std::string& tag = contact.other->tag();
    if (tag == "Player" || tag == "Shadow")
        Post();
}

}  // namespace player
