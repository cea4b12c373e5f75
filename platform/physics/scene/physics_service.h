#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/service.h"
#include "platform/math/vec3.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_pose.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/physics_body.h"
#include "platform/physics/scene/physics_hit.h"
#include "platform/physics/scene/physics_settings.h"

namespace engine {

class CharacterCapsule;
class CollisionVolume;
class Engine;
class JointLink;
class PhysicsBody;

/// The engine's physics: one PhysicsWorld holding the bodies, volumes, joints and character
/// capsules of the components of the running scene, stepped once per fixed step.
///
/// Each fixed step (onAfterFixedStep): joints still to be made are made; static and kinematic
/// bodies (but those of volumes fixed in place), and anything a script moved, take their
/// objects' placement; the world steps; dynamic
/// bodies and character capsules put their objects where the step left them; then every
/// trigger report goes to the components of both objects, the trigger's and the other's,
/// leaves first, each told which volume is its own and whether that one is the trigger.
///
/// Queries name the object and the volume they met. Ray and line casts never meet the layer
/// PhysicsLayers::kIgnoreRaysLayer; whether queries meet trigger volumes is one setting for
/// all of them (queriesHitTriggers).
class PhysicsService : public Service {
  public:
    /// Reads the settings file of the engine's assets folder; a faulty file is logged and
    /// the defaults are used.
    explicit PhysicsService(Engine& engine);
    PhysicsService(Engine& engine, PhysicsSettings settings);
    ~PhysicsService() override;
    PhysicsService(const PhysicsService&) = delete;
    PhysicsService& operator=(const PhysicsService&) = delete;

    std::string_view name() const override { return "physics"; }
    void onAfterFixedStep(float stepSeconds) override;

    // ---- Settings ------------------------------------------------------------------------

    const PhysicsLayers& layers() const { return settings_.layers; }
    bool queriesHitTriggers() const { return world_.queriesHitTriggers(); }
    void setQueriesHitTriggers(bool hit) { world_.setQueriesHitTriggers(hit); }
    Vec3 gravity() const { return world_.gravity(); }
    void setGravity(Vec3 gravity) { world_.setGravity(gravity); }

    // ---- Queries (see PhysicsWorld for the exact rules) ----------------------------------

    /// The nearest hit along `direction` from `origin`, without a length limit.
    std::optional<PhysicsHit> castRay(Vec3 origin, Vec3 direction,
                                      LayerMask layers = LayerMask::all()) const;
    /// The nearest hit within `maxDistance` (unit: m).
    std::optional<PhysicsHit> castRay(Vec3 origin, Vec3 direction, float maxDistance,
                                      LayerMask layers = LayerMask::all()) const;
    /// The nearest hit on the segment from `from` to `to`.
    std::optional<PhysicsHit> castLine(Vec3 from, Vec3 to,
                                       LayerMask layers = LayerMask::all()) const;
    /// The first volume met by a sphere of `radius` moved along `direction` up to
    /// `maxDistance`; one it already touches at the start is met at distance 0.
    std::optional<PhysicsHit> sweepSphere(Vec3 origin, float radius, Vec3 direction,
                                          float maxDistance,
                                          LayerMask layers = LayerMask::all()) const;
    /// Every volume touching or inside the sphere, one entry per volume.
    std::vector<VolumeOverlap> volumesInSphere(Vec3 centre, float radius,
                                               LayerMask layers = LayerMask::all()) const;

    /// The world itself, for engine code and tests that need more than the above.
    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

  private:
    friend class CharacterCapsule;
    friend class CollisionVolume;
    friend class JointLink;
    friend class PhysicsBody;

    static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);

    /// What the world holds for one object: its body and the components that shaped it.
    /// The pointers are safe: every component is taken out of its entry when it is switched
    /// off, which the engine does before it destroys a component.
    struct ObjectEntry {
        SceneObject* object = nullptr;
        BodyHandle body;
        PhysicsBody* bodyComponent = nullptr;   ///< null: a static body
        CharacterCapsule* capsule = nullptr;    ///< when a character capsule owns the body
        std::vector<CollisionVolume*> volumes;  ///< switched on, in order
        PhysicsPose synced;  ///< the object's placement when the body last matched it
        /// Its place in entries_, or kUnlisted while idle.
        std::size_t slot = kUnlisted;

        /// A static body of volumes that are all fixed in place: not followed step by step.
        bool fixed() const {
            return bodyComponent == nullptr && capsule == nullptr && !volumes.empty() &&
                   std::all_of(volumes.begin(), volumes.end(),
                               [](const CollisionVolume* volume) { return volume->fixedInPlace; });
        }
        /// Nothing to follow step by step: fixed in place, or a body that neither falls nor
        /// carries a volume that is switched on (a resting ragdoll's part).
        bool idle() const {
            const bool falls = bodyComponent != nullptr && !bodyComponent->isKinematic();
            return fixed() || (volumes.empty() && capsule == nullptr && !falls);
        }
    };
    /// Who a world volume (or capsule) stands for, by the key in its user data.
    struct VolumeOwner {
        ObjectRef object;
        ComponentRef component;
        bool gone = false;  ///< out of the world; kept until its leaves are delivered
    };

    // Called by the components when they are switched on or off, or changed. A refusal
    // throws std::invalid_argument: one error line for the component's handler.
    void attach(CollisionVolume& volume);
    void detach(CollisionVolume& volume);
    void refresh(CollisionVolume& volume);
    void attach(PhysicsBody& body);
    void detach(PhysicsBody& body);
    void applyBodySettings(PhysicsBody& body);
    void attach(CharacterCapsule& capsule);
    void detach(CharacterCapsule& capsule);
    void attach(JointLink& joint);
    void detach(JointLink& joint);
    /// Places the object at its capsule's centre after a move, a resize or a step.
    void followCapsule(CharacterCapsule& capsule);
    /// Puts the capsule where a script put its object since the last step.
    void placeCapsule(CharacterCapsule& capsule);

    ObjectEntry& entryFor(SceneObject& object);
    ObjectEntry* findEntry(const SceneObject& object);
    /// The world body of an object, null when it has none.
    BodyHandle bodyOf(const SceneObject& object) const;
    /// Makes the object's body (or capsule) as its components say; a refused body or capsule
    /// is logged and a static body made instead.
    void makeBody(ObjectEntry& entry);
    Outcome<void> addToWorld(ObjectEntry& entry, CollisionVolume& volume);
    void removeFromWorld(CollisionVolume& volume);
    /// Takes the object's body with its volumes out of the world.
    void removeBody(ObjectEntry& entry);
    /// Makes the body and volumes again after a body or capsule came or went.
    void rebuild(ObjectEntry& entry);
    /// Forgets the object when nothing of it is left (or at once, `always`); else lists it
    /// for the steps, or takes it off the list, as it is now idle or not.
    void release(ObjectEntry& entry, bool always = false);
    void list(ObjectEntry& entry, bool listed);
    /// Puts the body where its object stands (it was not followed while idle).
    void place(ObjectEntry& entry);
    std::uint64_t ownerKey(const Component& component);
    void retire(std::uint64_t key);

    void makePendingJoints();
    void readPlacements();
    void writePlacements();
    void deliverTriggers();
    std::optional<PhysicsHit> hitOf(const std::optional<QueryHit>& hit) const;

    Engine& engine_;
    PhysicsSettings settings_;
    PhysicsWorld world_;
    /// By object id. Entries that are not idle also stand in `entries_`, which the steps walk, in a
    /// repeatable order (that of the calls that listed and dropped them).
    std::unordered_map<std::uint64_t, std::unique_ptr<ObjectEntry>> objects_;
    std::vector<ObjectEntry*> entries_;
    std::vector<PhysicsWorld::Placement> placing_;  ///< readPlacements' list, kept for its room
    std::unordered_map<std::uint64_t, VolumeOwner> owners_;  ///< by key
    std::vector<std::uint64_t> goneKeys_;        ///< owners whose volumes left the world
    std::vector<std::uint64_t> goneBefore_;      ///< those of them whose leaves this step reports
    std::vector<TriggerEvent> deliveredEvents_;  ///< this step's reports, being delivered
    std::uint64_t nextKey_ = 1;
    std::vector<JointLink*> joints_;  ///< switched on, made or waiting
    /// Whether a joint may be waiting to be made: one was switched on, a body came or went
    /// (a joint goes with either of its bodies), or the last look left one waiting.
    bool jointsToMake_ = false;
};

/// Adds the physics service to an engine.
void addPhysicsService(Engine& engine);

}  // namespace engine
