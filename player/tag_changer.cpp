#include "player/tag_changer.h"

#include "platform/core/scene_object.h"

namespace player {

void TagChanger::onTriggerEnter(engine::ObjectRef other) {
    if (other.alive() && other->hasTag("Player"))
        other->setTag("Shadow");
}

void TagChanger::onTriggerLeave(engine::ObjectRef other) {
    if (other.alive() && other->hasTag("Shadow"))
        other->setTag("Player");
}

}  // namespace player
