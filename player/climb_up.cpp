#include "player/climb_up.h"

#include "platform/controllers/body_walk_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_service.h"

namespace player {
namespace {

/// How long the climb camera is shown while the animation carries it onto the ledge; unit: s.
constexpr float kClimbSeconds = 1.0f;

}  // namespace

void ClimbUp::onStart() {
    rb = object().findComponent<engine::PhysicsBody>();
    // The rigid-body kind first, as a player object that somehow had both would want.
    if (const auto rigidBodyKind = object().findComponent<engine::BodyWalkController>())
        cc = engine::Ref<engine::WalkController>::fromChecked(rigidBodyKind);
    else
        cc = object().findComponent<engine::WalkController>();
}

void ClimbUp::setKinematic(bool kinematic) {
    if (rb.alive())
        rb->setKinematic(kinematic);
}

// Either way round: the player inside a ledge's trigger, or a ledge's volume inside one of
// the player's.
void ClimbUp::onTriggerEnter(const engine::TriggerContact& contact) {
    if (contact.other.alive() && contact.other->tag() == "Climb")
        canClimb = true;
}

void ClimbUp::onTriggerLeave(const engine::TriggerContact&) {
    canClimb = false;
}

void ClimbUp::onFrame() {
    if (!canClimb || !engine().service<engine::InputService>().state().wasPressed(climbKey))
        return;
    regulairCam->drawOrder = 0;
    parkourCam->drawOrder = 1;
    cc->setEnabled(false);
    setKinematic(true);
    anim->setTrigger("Climb");
    startSequence("afterClimb");
}

engine::Sequence ClimbUp::afterClimb() {
    co_await engine::waitSeconds(kClimbSeconds);
    regulairCam->drawOrder = 1;
    parkourCam->drawOrder = 0;
    cc->setEnabled(true);
    setKinematic(false);
    object().setPosition(parkourCam->object().position());
}

}  // namespace player
