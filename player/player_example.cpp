/*
 * Turns the player's blows and trigger contacts into calls on enemy agents. Fire plays the sound,
 * records the noise, then runs alert and strike once for zombies and once for guards; both are
 * templates, so the two kinds share one code path. Contacts start and stop attacks by tag. onStart
 * has to run first, because it fills the sound and animation references that Fire and onFrame use.
 */
#include "player/player_example.h"

#include "enemy/enemy_agent.h"
#include "platform/controllers/walk_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/debug_draw/debug_draw_list.h"
#include "platform/input/input_service.h"
#include "platform/math/rotation.h"
#include "platform/physics/scene/physics_service.h"
#include "player/radius_text.h"

namespace player {
namespace {

using engine::Vec3;

constexpr engine::Color kNoiseColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr engine::Color kPerceptionColor{0.35f, 0.75f, 1.0f, 1.0f};

/// Makes the agent of kind Agent on a touching object aware and starts its attack. An
/// object with the kind's tag but another agent (a boss is tagged as a zombie) is skipped.
template <typename Agent>
void provoke(const engine::ObjectRef& other) {
    // OnAware goes to an agent on the touching object itself, while Attack goes to the first one
    // on it or below, so an agent that sits only on a child is started without being made aware
    // here.
    if (engine::Ref<Agent> agent = other->findComponent<Agent>())
        agent->OnAware();
    if (engine::Ref<Agent> attacker = other->findComponentBelow<Agent>())
        attacker->Attack();
}

/// Stops the attack of the first agent of kind Agent on the object or below it, if any.
template <typename Agent>
void calmDown(const engine::ObjectRef& other) {
    if (engine::Ref<Agent> attacker = other->findComponentBelow<Agent>())
        attacker->Run();
}

}  // namespace

void PlayerExample::onStart() {
    audio = object().findComponent<engine::SoundEmitter>();
    animator = object().findComponentBelow<engine::AnimationController>();
}

void PlayerExample::onFrame() {
    drawDebug();
    const engine::InputState& input = engine().service<engine::InputService>().state();
    // This tests held, not pressed: the trigger is set again on every frame the key is down, so
    // holding it keeps asking for blows.
    if (input.isHeld(attackKey))
        animator->setTrigger("Attack");
}

void PlayerExample::Fire() {
    audio->playOverlapping(attackSound);
    lastNoiseAt = object().position();
    lastNoiseClock = engine().time().preciseClock();
    // Each kind has its own sweep with its own layers, so when the layers differ, a guard standing
    // in front does not shield a zombie behind, and one blow can hurt both.
    alert<enemy::AIExample>(zombieLayer);
    strike<enemy::AIExample>(zombieLayer);
    alert<enemy::GuardExample>(GuardLayer);
    strike<enemy::GuardExample>(GuardLayer);
}

template <typename Agent>
void PlayerExample::alert(engine::LayerMask layers) {
    const auto& physics = engine().service<engine::PhysicsService>();
    for (const engine::VolumeOverlap& overlap :
         physics.volumesInSphere(object().position(), soundIntensity, layers)) {
        if (engine::Ref<Agent> agent = overlap.object->template findComponent<Agent>())
            agent->OnAware();
    }
}

template <typename Agent>
void PlayerExample::strike(engine::LayerMask layers) {
    const auto& physics = engine().service<engine::PhysicsService>();
    const auto hit = physics.sweepSphere(sphereCastSpawn->position(), kStrikeRadius,
                                         sphereCastSpawn->forward(), kStrikeReach, layers);
    if (!hit)
        return;
    engine::Ref<Agent> agent = hit->object->template findComponent<Agent>();
    if (!agent)
        return;
    agent->OnHit(attackDamage);
    // Reached only after an agent took the damage, so a sweep that meets something else leaves no
    // blood. The copy is turned along the surface normal at the hit point.
    engine().copy(bloodEffect, hit->point, engine::Rotation::lookAlong(hit->normal));
}

// Both ways count: an enemy's volume in the player's contact trigger, and the player inside an
// enemy's trigger.
void PlayerExample::onTriggerEnter(const engine::TriggerContact& contact) {
    const engine::ObjectRef& other = contact.other;
    // The reference has to be alive before its tags can be read.
    if (!other.alive())
        return;
    if (other->hasTag("Zombie"))
        provoke<enemy::AIExample>(other);
    if (other->hasTag("Guard"))
        provoke<enemy::GuardExample>(other);
}

void PlayerExample::onTriggerLeave(const engine::TriggerContact& contact) {
    const engine::ObjectRef& other = contact.other;
    if (!other.alive())
        return;
    // A guard stops swinging too when the player gets away, as a zombie does.
    if (other->hasTag("Zombie"))
        calmDown<enemy::AIExample>(other);
    if (other->hasTag("Guard"))
        calmDown<enemy::GuardExample>(other);
}

// Each of these four overwrites the same field, so the last call wins. None touches the sprint
// radius.
void PlayerExample::HardWalk() { WalkEnemyPerceptionRadius = 10.0f; }
void PlayerExample::MiddleWalk() { WalkEnemyPerceptionRadius = 5.0f; }
void PlayerExample::SoftWalk() { WalkEnemyPerceptionRadius = 1.0f; }
void PlayerExample::Crouch() { WalkEnemyPerceptionRadius = 0.5f; }

float PlayerExample::currentPerceptionRadius() const {
    const engine::Ref<engine::WalkController> walker =
        object().findComponent<engine::WalkController>();
    // The walk controller is optional; without one the walk radius applies. With the default
    // fields running gives 1.5 and walking 1; after MiddleWalk walking gives 5 and running still
    // 1.5.
    return walker && walker->isRunning() ? SprintEnemyPerceptionRadius
                                         : WalkEnemyPerceptionRadius;
}

void PlayerExample::drawDebug() {
    engine::DebugDrawList* debug = engine::DebugDrawList::shownIn(engine());
    if (debug == nullptr)
        return;
    const Vec3 at = object().position();
    const float radius = currentPerceptionRadius();
    debug->circle(at, radius, kPerceptionColor);
    // The label sits on the circle's rim: with the player at x 2 and radius 5 it is placed at x 7.
    debug->label(at + Vec3{radius, 0.0f, 0.0f}, "perception " + radiusText(radius),
                 kPerceptionColor);
    // lastNoiseAt stays empty until the first blow, so the initial clock value of 0 never shows a
    // sphere by itself. A blow at clock 10 is drawn until just before 11, at the place it was
    // struck even if the player has moved on.
    if (lastNoiseAt &&
        engine().time().preciseClock() - lastNoiseClock < static_cast<double>(kNoiseShownSeconds))
        debug->sphere(*lastNoiseAt, soundIntensity, kNoiseColor);
}

}  // namespace player
