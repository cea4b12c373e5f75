#include "player/ladder.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_service.h"
#include "platform/math/vec3.h"
#include "platform/physics/scene/character_capsule.h"
#include "platform/physics/scene/physics_body.h"
#include "player/ladder_type.h"

namespace player {
namespace {

/// Input within this much of 0 neither puts the player onto a ladder nor moves it.
constexpr float kInputDeadZone = 0.1f;
/// Climbing is this many times slower than the final move to a top's end point.
constexpr float kClimbSlowdown = 7.0f;
/// Nearer than this to the end point, the top exit is over; unit: m.
constexpr float kTopExitArrivalDistance = 0.2f;
/// How long the player is left at the end point before the ladder may act again; unit: s.
constexpr float kSettleSeconds = 0.2f;

// The gravity of the body each controller kind moves; a player without one stops the handler
// as a missing reference.
void switchGravity(engine::PhysicsBody& body, bool on) {
    if (body.useGravity == on)
        return;
    body.useGravity = on;
    body.refresh();
}

void switchGravity(engine::CharacterCapsule& capsule, bool on) {
    if (capsule.useGravity != on)
        capsule.setUseGravity(on);
}

}  // namespace

void Ladder::onStart() {
    controller = object().findComponent<engine::BodyWalkController>();
    controller2 = object().findComponent<engine::CapsuleWalkController>();
}

void Ladder::switchController(bool on) {
    if (usingRigidbodyFirstPersonControllerSetUp) {
        switchGravity(object().findComponent<engine::PhysicsBody>().get(), on);
        controller->setEnabled(on);
    }
    if (usingFirstPersonControllerSetUp) {
        switchGravity(object().findComponent<engine::CharacterCapsule>().get(), on);
        controller2->setEnabled(on);
    }
}

void Ladder::stopClimbing() {
    switchController(true);
    onLadder = false;
}

void Ladder::onFrame() {
    verticalInput =
        engine().service<engine::InputService>().state().axis(engine::InputAxis::Vertical);
    if (!onLadderTop || atTargetPoint)
        return;
    onLadder = false;
    const engine::Vec3 target = topLadderPoint->position();
    object().setPosition(
        engine::Vec3::moveTowards(object().position(), target, climbSpeed * frameTime()));
    if (engine::Vec3::distance(object().position(), target) < kTopExitArrivalDistance)
        startSequence("HitTopOfLadder");
}

engine::Sequence Ladder::HitTopOfLadder() {
    atTargetPoint = true;
    onLadderTop = false;
    stopClimbing();
    co_await engine::waitSeconds(kSettleSeconds);
    atTargetPoint = false;
}

engine::Ref<LadderType> Ladder::pieceOf(const engine::TriggerContact& contact) {
    // The player's own triggers (its contact volume) are not climbed into.
    if (contact.ownIsTrigger || !contact.other.alive())
        return {};
    return contact.other->findComponent<LadderType>();
}

void Ladder::onTriggerStay(const engine::TriggerContact& contact) {
    const engine::Ref<LadderType> piece = pieceOf(contact);
    if (!piece)
        return;
    const engine::SceneObject& other = *contact.other;
    if (verticalInput > kInputDeadZone && piece->isLadder) {
        const engine::Vec3 at = other.position();
        object().setPosition({at.x, object().position().y, at.z});
        object().setRotation(other.rotation());
        onLadder = true;
    }
    if (piece->isLadderBottom && verticalInput < -kInputDeadZone && onLadder)
        stopClimbing();
    if (!onLadder)
        return;
    switchController(false);
    if (climbedThisStep)
        return;
    const float step = climbSpeed / kClimbSlowdown * frameTime();
    if (verticalInput > kInputDeadZone) {
        object().setPosition(object().position() + engine::Vec3::up() * step);
        climbedThisStep = true;
    } else if (verticalInput < -kInputDeadZone) {
        object().setPosition(object().position() - engine::Vec3::up() * step);
        climbedThisStep = true;
    }
}

void Ladder::onTriggerEnter(const engine::TriggerContact& contact) {
    const engine::Ref<LadderType> piece = pieceOf(contact);
    // A top without an end point was reported when it started; it has nowhere to take the
    // player, so the climb goes on as if it were not there.
    if (!piece || !piece->isLadderTop || !piece->topLadderEndPoint.alive())
        return;
    const bool rigidBodyClimbing =
        usingRigidbodyFirstPersonControllerSetUp && !controller->enabled();
    const bool characterClimbing = usingFirstPersonControllerSetUp && !controller2->enabled();
    if (rigidBodyClimbing || characterClimbing) {
        onLadderTop = true;
        topLadderPoint = piece->topLadderEndPoint;
    }
}

void Ladder::onTriggerLeave(const engine::TriggerContact& contact) {
    if (pieceOf(contact))
        onLadder = false;
}

}  // namespace player
