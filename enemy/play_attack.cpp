#include "enemy/play_attack.h"

#include "platform/core/scene_object.h"

namespace enemy {
namespace {

/// An object that has been destroyed carries no tag any more.
bool isVisiblePlayer(const engine::ObjectRef& other) {
    return other.alive() && other->hasTag("Player");
}

}  // namespace

void PlayAttack::onTriggerEnter(engine::ObjectRef other) {
    if (isVisiblePlayer(other))
        myAnimController->setBool("Attack", true);
}

void PlayAttack::onTriggerLeave(engine::ObjectRef other) {
    if (isVisiblePlayer(other))
        myAnimController->setBool("Attack", false);
}

}  // namespace enemy
