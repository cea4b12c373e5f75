#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/physics/body_desc.h"
#include "platform/physics/character_desc.h"
#include "platform/physics/joint_desc.h"
#include "platform/physics/physics_handle.h"
#include "platform/physics/physics_pose.h"
#include "platform/physics/physics_result.h"
#include "platform/physics/query_types.h"
#include "platform/physics/trigger_event.h"
#include "platform/physics/volume_desc.h"

namespace engine {

namespace physics_detail {
struct WorldState;
}

/// The 3D physics of one scene: bodies carrying collision volumes, joints, character
/// controllers, trigger contact reports and spatial queries.
///
/// Index:
///   - World: gravity, fixed step, the trigger setting of queries
///   - Bodies: make, remove, kind, pose, velocity, forces
///   - Volumes: add, remove, switch on and off, layers
///   - Joints: hinge and cone-twist
///   - Character controllers: move, height, grounded state
///   - Queries: ray cast, line cast, sphere sweep, sphere overlap
///   - Trigger events of the last step
///
/// Every object is reached through a generation-checked handle. A call with a null or stale
/// handle changes nothing: getters return nothing, setters return false.
///
/// Stepping is deterministic: the same calls in the same order give bit-identical results.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- World -------------------------------------------------------------------------

    Vec3 gravity() const;  ///< unit: m/s², default (0, -9.81, 0)
    void setGravity(Vec3 gravity);
    bool queriesHitTriggers() const;  ///< default true
    void setQueriesHitTriggers(bool hit);
    /// Advances the simulation by exactly `seconds` in one internal step (the engine calls it
    /// with its fixed step), then computes this step's trigger events. A step that is not
    /// positive and finite does nothing.
    void step(float seconds);

    // ---- Bodies ------------------------------------------------------------------------

    PhysicsResult<BodyHandle> createBody(const BodyDesc& desc);
    /// Removes the body with its volumes and joints; its trigger pairs leave at the next step.
    bool removeBody(BodyHandle body);
    bool isValid(BodyHandle body) const;

    std::optional<BodyKind> bodyKind(BodyHandle body) const;
    /// Switches the body between static, dynamic and kinematic at run time (a ragdoll part
    /// turning dynamic). Refused for a dynamic body carrying a triangle mesh.
    PhysicsStatus setBodyKind(BodyHandle body, BodyKind kind);
    std::optional<bool> bodyEnabled(BodyHandle body) const;
    /// A switched-off body leaves the simulation, and its volumes count as switched off.
    bool setBodyEnabled(BodyHandle body, bool enabled);
    std::optional<bool> bodyUsesGravity(BodyHandle body) const;
    bool setBodyUsesGravity(BodyHandle body, bool useGravity);
    std::optional<float> bodyFriction(BodyHandle body) const;
    /// >= 0; two bodies in contact rub with the product of their values.
    bool setBodyFriction(BodyHandle body, float friction);
    std::optional<bool> bodyRotationLocked(BodyHandle body) const;
    /// A locked dynamic body still moves, but contacts and joints never turn it.
    bool setBodyRotationLocked(BodyHandle body, bool locked);
    std::optional<float> bodyMass(BodyHandle body) const;
    bool setBodyMass(BodyHandle body, float mass);  ///< unit: kg, > 0

    /// The owner's pose as the simulation left it.
    std::optional<PhysicsPose> bodyPose(BodyHandle body) const;
    /// Places the body (the owner drives it). A dynamic body is teleported.
    bool setBodyPose(BodyHandle body, const PhysicsPose& pose);
    /// A body and where to place it, for setBodyPoses.
    struct Placement {
        BodyHandle body;
        PhysicsPose pose;
    };
    /// setBodyPose for each, in order: the way to place a crowd, whose bodies are fetched from
    /// memory a few turns ahead of their own.
    void setBodyPoses(std::span<const Placement> placements);
    std::optional<Vec3> linearVelocity(BodyHandle body) const;  ///< unit: m/s
    bool setLinearVelocity(BodyHandle body, Vec3 velocity);
    std::optional<Vec3> angularVelocity(BodyHandle body) const;  ///< unit: rad/s, world axes
    bool setAngularVelocity(BodyHandle body, Vec3 velocity);
    /// A force (unit: N) acting through the next step at `worldPoint`. Dynamic bodies only.
    bool applyForce(BodyHandle body, Vec3 force, Vec3 worldPoint);
    /// A change of momentum (unit: N·s) at `worldPoint`, taking effect at once.
    bool applyImpulse(BodyHandle body, Vec3 impulse, Vec3 worldPoint);

    // ---- Volumes -----------------------------------------------------------------------

    PhysicsResult<VolumeHandle> addVolume(BodyHandle body, const VolumeDesc& desc);
    bool removeVolume(VolumeHandle volume);
    bool isValid(VolumeHandle volume) const;
    std::optional<BodyHandle> volumeBody(VolumeHandle volume) const;
    std::optional<std::uint64_t> volumeUserData(VolumeHandle volume) const;
    std::optional<bool> volumeEnabled(VolumeHandle volume) const;
    bool setVolumeEnabled(VolumeHandle volume, bool enabled);
    std::optional<int> volumeLayer(VolumeHandle volume) const;
    bool setVolumeLayer(VolumeHandle volume, int layer);  ///< 0..31
    bool setVolumeCollidesWith(VolumeHandle volume, LayerMask mask);

    // ---- Joints ------------------------------------------------------------------------

    PhysicsResult<JointHandle> createHingeJoint(const HingeJointDesc& desc);
    PhysicsResult<JointHandle> createConeTwistJoint(const ConeTwistJointDesc& desc);
    bool removeJoint(JointHandle joint);
    bool isValid(JointHandle joint) const;

    // ---- Character controllers -------------------------------------------------------------

    PhysicsResult<CharacterHandle> createCharacter(const CharacterDesc& desc);
    bool removeCharacter(CharacterHandle character);
    bool isValid(CharacterHandle character) const;
    /// Moves by `displacement` (unit: m): slides along walls, climbs ledges up to the step
    /// height, follows the ground down by as much, never tunnels through solid volumes.
    std::optional<CharacterMoveResult> moveCharacter(CharacterHandle character, Vec3 displacement);
    std::optional<Vec3> characterFeet(CharacterHandle character) const;
    bool setCharacterFeet(CharacterHandle character, Vec3 feet);  ///< teleport, no sweep
    /// The height last set (unit: m); the capsule is at least 2 × radius tall.
    std::optional<float> characterHeight(CharacterHandle character) const;
    /// Resizes the capsule keeping the feet in place (crouching lowers the head).
    bool setCharacterHeight(CharacterHandle character, float height);
    std::optional<float> characterRadius(CharacterHandle character) const;
    std::optional<bool> characterGrounded(CharacterHandle character) const;
    /// Vertical speed of the character's own gravity (unit: m/s, up positive): set it above
    /// zero to jump.
    std::optional<float> characterVerticalSpeed(CharacterHandle character) const;
    bool setCharacterVerticalSpeed(CharacterHandle character, float speed);
    /// Switches the character's own gravity; switched off, it also stops falling at once.
    bool setCharacterUsesGravity(CharacterHandle character, bool useGravity);
    /// Its capsule, as reported in queries and trigger events.
    std::optional<VolumeHandle> characterVolume(CharacterHandle character) const;
    /// A switched-off character neither falls nor is met by anything.
    bool setCharacterEnabled(CharacterHandle character, bool enabled);

    // ---- Queries -----------------------------------------------------------------------
    // Ray and line casts never hit the layer PhysicsLayers::kIgnoreRaysLayer. A ray or line
    // that starts inside a volume does not hit that volume. Bad input (zero direction,
    // negative or non-finite distance or radius) finds nothing.

    /// The nearest hit along `direction` from `origin`, without a length limit.
    std::optional<QueryHit> castRay(Vec3 origin, Vec3 direction, QueryFilter filter = {}) const;
    /// The nearest hit within `maxDistance` (unit: m).
    std::optional<QueryHit> castRay(Vec3 origin, Vec3 direction, float maxDistance,
                                    QueryFilter filter = {}) const;
    /// The nearest hit on the segment from `from` to `to`.
    std::optional<QueryHit> castLine(Vec3 from, Vec3 to, QueryFilter filter = {}) const;
    /// The first volume met by a sphere of `radius` moved from `origin` along `direction`
    /// for up to `maxDistance`. A volume the sphere already touches at the start is hit at
    /// distance 0.
    std::optional<QueryHit> sweepSphere(Vec3 origin, float radius, Vec3 direction,
                                        float maxDistance, QueryFilter filter = {}) const;
    /// Every volume touching or inside the sphere, once each, ordered by handle index.
    std::vector<OverlapHit> volumesInSphere(Vec3 centre, float radius,
                                            QueryFilter filter = {}) const;

    // ---- Trigger events ----------------------------------------------------------------

    /// The enter, stay and leave reports of the last step, ordered by trigger then other
    /// volume. A pair is a trigger volume and a solid volume whose layers meet; triggers do
    /// not report each other, volumes of one body do not report each other, and a trigger
    /// on a static body reports only volumes of bodies that move.
    std::span<const TriggerEvent> triggerEvents() const;

  private:
    std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace engine
