#include "player/tag_changer.h"

#include <string_view>

#include "platform/core/scene_object.h"

namespace player {

namespace {

/// The object in the zone's own trigger, if it carries `tag`.
bool insideTagged(const engine::TriggerContact& contact, std::string_view tag) {
    return contact.ownIsTrigger && contact.other.alive() && contact.other->hasTag(tag);
}

}  // namespace

void TagChanger::onTriggerEnter(const engine::TriggerContact& contact) {
    if (insideTagged(contact, "Player"))
        contact.other->setTag("Shadow");
}

void TagChanger::onTriggerLeave(const engine::TriggerContact& contact) {
    if (insideTagged(contact, "Shadow"))
        contact.other->setTag("Player");
}

}  // namespace player
