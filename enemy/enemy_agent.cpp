#include "enemy/enemy_agent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "enemy/floor_trigger_zone.h"
#include "platform/core/engine.h"
#include "platform/debug_draw/debug_draw_list.h"
#include "platform/navigation/scene/navigation_service.h"
#include "platform/physics/scene/physics_service.h"

namespace enemy {
namespace {

using engine::Vec3;

/// Within this distance (world units) a wander target or waypoint counts as reached.
constexpr float kReachedDistance = 2.0f;
/// The alert bark starts this long after it is asked for (seconds).
constexpr float kHeyDelay = 1.0f;
/// The death cry's volume scale per second of frame time.
constexpr float kDeathCryLoudness = 20.0f;

/// The angle in degrees, 0 to 180, between the local forward axis (0, 0, 1) and `local`;
/// computed in double so that a point on the cone's edge is not seen through rounding.
double degreesFromForward(Vec3 local) {
    const double x = local.x;
    const double y = local.y;
    const double z = local.z;
    return std::atan2(std::sqrt(x * x + y * y), z) * 180.0 / std::numbers::pi;
}

}  // namespace

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::onStart() {
    audio = object().template findComponent<engine::SoundEmitter>();
    HeySource = object().template findComponent<engine::SoundEmitter>();
    agent = object().template findComponent<engine::NavigationMover>();
    animator = object().template findComponentBelow<engine::AnimationController>();
    wanderPoint = RandomWanderPoint();
    ragdollColliders = object().template findComponentsBelow<engine::CollisionVolume>();
    ragdollRigidbodies = object().template findComponentsBelow<engine::PhysicsBody>();
    for (const auto& volume : ragdollColliders) {
        if (!volume->object().hasTag(kTraits.keptVolumeTag))
            volume->setEnabled(false);
    }
    for (const auto& body : ragdollRigidbodies)
        body->setKinematic(true);
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::drawDebug() {
    engine::DebugDrawList* debug = engine::DebugDrawList::shownIn(engine());
    if (debug == nullptr)
        return;
    // Green while wandering, orange while searching after losing sight, red while seeing.
    const engine::Color color = health <= 0    ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f}
                                : isDetecting ? engine::Color{1.0f, 0.2f, 0.15f, 1.0f}
                                : isAware     ? engine::Color{1.0f, 0.6f, 0.1f, 1.0f}
                                              : engine::Color{0.3f, 0.9f, 0.3f, 1.0f};
    const std::string state = health <= 0    ? "dead"
                              : isDetecting ? "chasing"
                              : isAware     ? "searching " + std::to_string(static_cast<int>(
                                                                 loseThreshold - loseTimer)) +
                                                  " s"
                                            : "wandering";
    const Vec3 at = object().position();
    if (health > 0)
        debug->cone(at, object().forward(), fov * 0.5f, viewDistance, color);
    debug->label(at + Vec3{0.0f, 1.4f, 0.0f}, object().name() + ": " + state, color);
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::onFrame() {
    drawDebug();
    if (health <= 0) {
        Die();
        return;
    }
    if (isAware) {
        WhereArYou();
        Hey();
        agent->setDestination(fpsc->position());
        animator->setBool(onAwareParameter, true);
        agent->setSpeed(chaseSpeed);
        if (!isDetecting) {
            animator->setBool(onAwareParameter, false);
            animator->setBool(onAttackParameter, false);
            loseTimer += frameTime();
            if (loseTimer >= loseThreshold) {
                loseTimer = 0.0f;
                isAware = false;
            }
        }
        SearchForPlayer();
    } else {
        const bool seen = seesPlayer();
        reactToSight(seen);
        animator->setBool(onAwareParameter, false);
        agent->setSpeed(wanderSpeed);
        Wander();
        // Wandering moves neither the agent nor the player nor anything between them, so the
        // second look sees what the first one saw.
        reactToSight(seen);
    }
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::SearchForPlayer() {
    reactToSight(seesPlayer());
}

template <const AgentTraits& kTraits>
bool EnemyAgent<kTraits>::seesPlayer() {
    const Vec3 target = fpsc->position();
    const Vec3 eye = object().position();
    // The angle first, and the distance only once the angle passes.
    if (!(degreesFromForward(object().toLocalPoint(target)) < static_cast<double>(fov * 0.5f)) ||
        !(Vec3::distance(target, eye) < viewDistance)) {
        return false;
    }
    const auto hit = engine().template service<engine::PhysicsService>().castLine(eye, target);
    return hit && hit->object.alive() && hit->object->hasTag("Player");
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::reactToSight(bool seen) {
    if (seen)
        becomeAware();
    else
        isDetecting = false;
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::Wander() {
    if (wanderType == WanderType::Random) {
        // A refused target is drawn again as a reached one is, instead of being asked for in
        // vain while the agent stands still.
        if (wanderPointRefused ||
            Vec3::distance(object().position(), wanderPoint) < kReachedDistance) {
            wanderPoint = RandomWanderPoint();
            wanderPointRefused = false;
            return;
        }
        wanderPointRefused = !agent->setDestination(wanderPoint);
        return;
    }
    if (waypoints.size() < 2) {
        log().warning("Please assign more than 1 waypoint to the AI:" + object().name());
        return;
    }
    const Vec3 waypoint = waypoints.at(static_cast<std::size_t>(waypointIndex))->position();
    if (Vec3::distance(waypoint, object().position()) < kReachedDistance) {
        const bool last = static_cast<std::size_t>(waypointIndex) == waypoints.size() - 1;
        waypointIndex = last ? 0 : waypointIndex + 1;
        return;
    }
    agent->setDestination(waypoint);
}

template <const AgentTraits& kTraits>
Vec3 EnemyAgent<kTraits>::RandomWanderPoint() {
    const Vec3 here = object().position();
    const Vec3 drawn = engine().random().insideUnitSphere() * WanderRadius + here;
    // Whether a point was found is not asked: the answer is used as it comes.
    const Vec3 found =
        engine().template service<engine::NavigationService>().nearestPoint(drawn, WanderRadius);
    return {found.x, here.y, found.z};
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::becomeAware() {
    loseTimer = 0.0f;
    isAware = true;
    isDetecting = true;
    Hey();
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::OnAware() {
    becomeAware();
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::OnHit(std::int32_t damage) {
    // Worked out wide and held to the int32 range: huge damage, or strikes that go on landing
    // on a corpse, stop at the lowest health rather than overflow.
    const std::int64_t lowered = std::int64_t{health} - damage;
    health = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(lowered, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    audio->playOverlapping(drawInto(Damage, audio));
    if (kTraits.strikeAlerts)
        becomeAware();
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::Attack() {
    animator->setBool(onAttackParameter, true);
    Damige();
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::Run() {
    animator->setBool(onAttackParameter, false);
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::Die() {
    agent->setSpeed(0.0f);
    if (kTraits.deathDisarmsZone)
        object().template findComponent<FloorTriggerZone>()->setEnabled(false);
    animator->setEnabled(false);
    audio->playOverlapping(DamnYou, frameTime() * kDeathCryLoudness);
    callAfter("DamnYu", 1.0f);
    for (const auto& volume : ragdollColliders)
        volume->setEnabled(true);
    for (const auto& body : ragdollRigidbodies)
        body->setKinematic(false);
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::DamnYu() {
    audio->setEnabled(false);
    log().info("DamnYOOUU");
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::Hey() {
    drawInto(HEY, HeySource);
    HeySource->playAfter(kHeyDelay);
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::Damige() {
    audio->playOverlapping(drawInto(TakeThis, audio));
}

template <const AgentTraits& kTraits>
void EnemyAgent<kTraits>::WhereArYou() {
    if (alreadyPlayed)
        return;
    audio->playOverlapping(drawInto(WhereAreYou, audio));
    alreadyPlayed = true;
}

template <const AgentTraits& kTraits>
const engine::AssetRef<engine::AudioClip>& EnemyAgent<kTraits>::drawInto(
    const std::vector<engine::AssetRef<engine::AudioClip>>& clips,
    const engine::Ref<engine::SoundEmitter>& source) {
    const std::int32_t count = static_cast<std::int32_t>(clips.size());
    const auto& clip = clips.at(static_cast<std::size_t>(engine().random().range(0, count)));
    source->clip = clip;
    return clip;
}

template class EnemyAgent<kZombieTraits>;
template class EnemyAgent<kBossTraits>;
template class EnemyAgent<kGuardTraits>;
template class EnemyAgent<kTestTraits>;

}  // namespace enemy
