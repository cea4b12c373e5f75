#include "enemy/play_attack.h"

#include "platform/core/scene_object.h"

namespace enemy {
namespace {

/// The player seen in our own trigger volume. An object that has been destroyed carries no tag
/// any more.
bool isVisiblePlayerInside(const engine::TriggerContact& contact) {
    return contact.ownIsTrigger && contact.other.alive() && contact.other->hasTag("Player");
}

}  // namespace

void PlayAttack::onTriggerEnter(const engine::TriggerContact& contact) {
    if (isVisiblePlayerInside(contact))
        myAnimController->setBool(attackParameter, true);
}

void PlayAttack::onTriggerLeave(const engine::TriggerContact& contact) {
    if (isVisiblePlayerInside(contact))
        myAnimController->setBool(attackParameter, false);
}

}  // namespace enemy
