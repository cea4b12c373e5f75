#pragma once

#include <cstdint>
#include <vector>

#include "enemy/agent_traits.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/parameter_handle.h"
#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"
#include "platform/navigation/scene/navigation_mover.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/physics_body.h"

namespace enemy {

/// One enemy: it wanders the navigation surface at random or along waypoints, looks for the
/// player within a view cone, a view distance and a clear line of sight, and once aware (by
/// sight, by OnAware from the player's noise or touch, or by a strike where the class allows)
/// chases the player's live position until it has gone loseThreshold seconds of aware frames
/// without sight. It barks recorded lines, and at 0 health or less it turns into a ragdoll:
/// every frame from then on it only runs Die.
///
/// The agent classes differ only in their AgentTraits; each has its own WanderType. The scene
/// gives the agent's object a NavigationMover, a SoundEmitter, its main collision volume
/// (tagged as kept by the traits) on a kinematic PhysicsBody that follows the object, and
/// below it an animation controller with the bools "OnAware" and "OnAttack" and the ragdoll's
/// volumes and bodies on child objects. At death the main body turns dynamic with the rest of
/// the ragdoll, and physics carries the object from then on.
template <const AgentTraits& kTraits>
class EnemyAgent : public engine::Component {
  public:
    enum class WanderType : std::int32_t { Random = 0, Waypoint = 1 };

    // ---- Tuning fields, in declaration order -------------------------------------------------
    engine::ObjectRef fpsc;  ///< the player's controller object: chase and sight target
    WanderType wanderType = WanderType::Random;
    std::int32_t health = 100;  ///< dead at 0 or less
    float wanderSpeed = 4.0f;   ///< unit: world units per second
    float chaseSpeed = 7.0f;
    float fov = 120.0f;           ///< full view angle, degrees
    float viewDistance = 10.0f;   ///< unit: world units
    float WanderRadius = 7.0f;    ///< of the random wander draw and the surface search
    float loseThreshold = 10.0f;  ///< seconds aware without sight before giving up
    std::vector<engine::ObjectRef> waypoints;
    engine::AssetRef<engine::AudioClip> DamnYou;                   ///< the death cry
    std::vector<engine::AssetRef<engine::AudioClip>> Damage;       ///< pain barks
    std::vector<engine::AssetRef<engine::AudioClip>> HEY;          ///< alert barks
    std::vector<engine::AssetRef<engine::AudioClip>> TakeThis;     ///< attack taunts
    std::vector<engine::AssetRef<engine::AudioClip>> WhereAreYou;  ///< first awareness
    bool alreadyPlayed = false;  ///< the WhereAreYou bark has played; nothing clears it

    // ---- Operations ------------------------------------------------------------------------
    /// Noise or touch reached the agent: aware and detecting, with an alert bark.
    void OnAware();
    /// A strike of `damage`: health lost (it may fall below 0, down to the lowest int32) and a
    /// pain bark.
    void OnHit(std::int32_t damage);
    /// The player's touch begins: "OnAttack" on and a taunt.
    void Attack();
    /// The player's touch ends: "OnAttack" off.
    void Run();
    /// The ragdoll takes over; run every frame while dead.
    void Die();
    /// The sight test: at most one line cast, and only for a player in the cone and range.
    void SearchForPlayer();
    /// One step of wandering.
    void Wander();
    /// A new random wander target on the navigation surface near the agent, at its height.
    engine::Vec3 RandomWanderPoint();

    // ---- Readings of the private state (for the heads-up display and tests) ----------------
    bool aware() const { return isAware; }
    bool detecting() const { return isDetecting; }
    float secondsWithoutSight() const { return loseTimer; }
    std::int32_t currentWaypoint() const { return waypointIndex; }
    engine::Vec3 wanderTarget() const { return wanderPoint; }

    void onStart() override;
    void onFrame() override;

    template <typename C>
    static void describe(engine::TypeBuilder<C>& type) {
        type.field("fpsc", &EnemyAgent::fpsc)
            .enumField("wanderType", &EnemyAgent::wanderType,
                       {{"Random", WanderType::Random}, {"Waypoint", WanderType::Waypoint}})
            .field("health", &EnemyAgent::health)
            .field("wanderSpeed", &EnemyAgent::wanderSpeed)
            .field("chaseSpeed", &EnemyAgent::chaseSpeed)
            .field("fov", &EnemyAgent::fov)
            .field("viewDistance", &EnemyAgent::viewDistance)
            .field("WanderRadius", &EnemyAgent::WanderRadius)
            .field("loseThreshold", &EnemyAgent::loseThreshold)
            .field("waypoints", &EnemyAgent::waypoints)
            .field("DamnYou", &EnemyAgent::DamnYou)
            .field("Damage", &EnemyAgent::Damage)
            .field("HEY", &EnemyAgent::HEY)
            .field("TakeThis", &EnemyAgent::TakeThis)
            .field("WhereAreYou", &EnemyAgent::WhereAreYou)
            .field("alreadyPlayed", &EnemyAgent::alreadyPlayed)
            .operation("OnAware", &EnemyAgent::OnAware)
            .operation("OnHit", &EnemyAgent::OnHit)
            .operation("Attack", &EnemyAgent::Attack)
            .operation("Run", &EnemyAgent::Run)
            .operation("Die", &EnemyAgent::Die)
            .operation("SearchForPlayer", &EnemyAgent::SearchForPlayer)
            .operation("Wander", &EnemyAgent::Wander)
            .operation("DamnYu", &EnemyAgent::DamnYu);
    }

  private:
    /// Shows the view cone and the state on the debug overlay while it is shown.
    void drawDebug();
    /// The sight test itself: the player in the cone, in range and first on the line to it.
    bool seesPlayer();
    /// Aware and detecting on sight, else no longer detecting.
    void reactToSight(bool seen);
    void becomeAware();
    void Hey();
    void Damige();
    void WhereArYou();
    void DamnYu();
    /// Makes a clip drawn from `clips` the clip of `source` and returns it; an empty list is
    /// a scene error (std::out_of_range).
    const engine::AssetRef<engine::AudioClip>& drawInto(
        const std::vector<engine::AssetRef<engine::AudioClip>>& clips,
        const engine::Ref<engine::SoundEmitter>& source);

    engine::Ref<engine::SoundEmitter> audio;
    engine::Ref<engine::SoundEmitter> HeySource;
    bool isAware = false;
    bool isDetecting = false;
    engine::Vec3 wanderPoint;
    /// The crowd refused wanderPoint (too far off the surface): the next step draws anew.
    bool wanderPointRefused = false;
    engine::Ref<engine::NavigationMover> agent;
    std::int32_t waypointIndex = 0;
    engine::Ref<engine::AnimationController> animator;
    /// The animator's parameters, set every frame: found once instead of on each call.
    engine::ParameterHandle onAwareParameter{"OnAware"};
    engine::ParameterHandle onAttackParameter{"OnAttack"};
    float loseTimer = 0.0f;
    std::vector<engine::Ref<engine::CollisionVolume>> ragdollColliders;
    std::vector<engine::Ref<engine::PhysicsBody>> ragdollRigidbodies;
};

extern template class EnemyAgent<kZombieTraits>;
extern template class EnemyAgent<kBossTraits>;
extern template class EnemyAgent<kGuardTraits>;
extern template class EnemyAgent<kTestTraits>;

/// The zombie: a strike makes it aware; its death disarms its contact zone.
class AIExample final : public EnemyAgent<kZombieTraits> {};
/// A zombie that a strike only hurts.
class BossExample final : public EnemyAgent<kBossTraits> {};
/// The guard: its kept volumes are tagged "Guard"; a strike only hurts; its zone stays armed.
class GuardExample final : public EnemyAgent<kGuardTraits> {};
/// A zombie-tagged agent that a strike only hurts and whose zone stays armed.
class TestExample final : public EnemyAgent<kTestTraits> {};

}  // namespace enemy
