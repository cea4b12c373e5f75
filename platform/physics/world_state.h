#pragma once

// The Bullet side of PhysicsWorld. Private to the physics folder.
//
// Shape of the data: every body is one btRigidBody whose shape is a compound holding its
// solid volumes as children (so several volumes move as one), placed at its centre of mass,
// and a box around its trigger volumes (its reach) that only widens the body's broadphase
// bounds. Every trigger volume is a collision object of its own, outside the world, that
// follows its body: the probe of its overlap tests. So a body is one broadphase object
// however many volumes it carries. Bullet objects carry indices back into the pools: a
// collision object's user index is the body or trigger-volume slot (user index 2 says
// which), a body's user pointer is this state; a volume's shape has its volume slot as user
// index and this state as user pointer, the reach box kReachShape.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/memory_prefetch.h"
#include "platform/physics/body_desc.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_handle.h"
#include "platform/physics/search_prefetch.h"
#include "platform/physics/slot_pool.h"
#include "platform/physics/trigger_event.h"
#include "platform/physics/volume_desc.h"

namespace engine::physics_detail {

/// What a btCollisionObject of ours stands for (its user index 2).
enum class ObjectKind : int { Body = 1, Trigger = 2 };

/// The user index of a body's reach box, which meets nothing.
inline constexpr int kReachShape = -2;

/// Vertex and index arrays of a triangle mesh, kept alive for Bullet, which reads them in place.
struct MeshData {
    std::vector<btScalar> vertices;  ///< [(x, y, z)]
    std::vector<int> indices;        ///< [(a, b, c)] per triangle
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

struct VolumeRecord {
    std::uint32_t body = 0;  ///< owning body slot
    bool isTrigger = false;
    bool enabled = true;
    bool isMesh = false;
    int layer = 0;
    LayerMask collidesWith = LayerMask::all();
    std::uint64_t userData = 0;
    btTransform offset = btTransform::getIdentity();  ///< relative to the owner's pose
    float massWeight = 0.0f;  ///< share of the body's mass: the shape's volume in m³
    std::unique_ptr<MeshData> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> triggerObject;  ///< triggers only
};

/// A trigger volume's probe as its body moves it: kept with the body so that a step moves
/// it without looking up the volume.
struct TriggerFollower {
    btCollisionObject* probe = nullptr;
    btTransform offset = btTransform::getIdentity();  ///< relative to the owner's pose
};

/// A kinematic body's velocity over its last step, left to be worked out until something
/// reads it: Bullet's step derives it from the poses at either end, yet only a body that
/// touches a falling one or holds it by a joint, or a caller asking for it, ever uses it.
/// The pose at the step's end is the Bullet body's interpolation transform, which nothing
/// changes until the velocity is worked out or the next step defers another.
struct DeferredVelocity {
    btTransform from = btTransform::getIdentity();  ///< the Bullet body at the step's start
    btScalar seconds = 0;
    bool pending = false;
};

/// A body's compound, whose local box a step's placing of a moving body reads directly.
struct BodyCompound final : btCompoundShape {
    const btVector3& localLow() const { return m_localAabbMin; }
    const btVector3& localHigh() const { return m_localAabbMax; }
};

/// The layers of a body's switched-on volumes and the layers those let in, solids and
/// triggers apart: enough to tell that two bodies' volumes cannot meet without looking at them.
struct VolumeLayers {
    LayerMask solids;
    LayerMask solidsMeet;
    LayerMask triggers;
    LayerMask triggersMeet;
};

struct BodyRecord {
    // What a step reads or writes of a body that moves comes first, so that it shares the
    // record's first cache lines: a crowd of agents moves a thousand bodies a step.
    BodyKind kind = BodyKind::Static;
    bool enabled = true;
    bool useGravity = true;
    bool ownedByCharacter = false;  ///< made and removed only through its character
    bool lockRotation = false;
    bool triggersPlaced = true;  ///< whether the trigger probes stand at triggerOwner yet
    bool hasBounds = false;      ///< false for a compound without children
    std::unique_ptr<btRigidBody> rigidBody;
    /// The step (WorldState::steps) for which a kinematic body's broadphase box was last set
    /// from its pose, which the step itself leaves as it is: the step would set the same box.
    std::uint64_t boxStep = 0;
    std::vector<TriggerFollower> triggers;  ///< of the trigger volumes, made with the reach
    /// The Bullet body sits at the centre of mass: bulletTransform = ownerPose × principal.
    btTransform principal = btTransform::getIdentity();
    /// The compound's local box as Bullet turns it into a world box (its centre, and its half
    /// size with the margin added), so that a kinematic body moved every step gets Bullet's
    /// very box without a call through the shape.
    btVector3 boxCentre{0, 0, 0};
    btVector3 boxHalfExtents{0, 0, 0};
    /// The owner's transform the trigger probes are to follow: most probes are never tested
    /// in a step, so they are placed there when one is.
    btTransform triggerOwner = btTransform::getIdentity();
    // What placing the body touches ends here.
    DeferredVelocity velocity;
    /// principal inverted: every volume placed from the body's pose needs it.
    btTransform principalInverse = btTransform::getIdentity();
    float mass = 1.0f;
    btVector3 inertia{1, 1, 1};  ///< diagonal inertia at the centre of mass (unit: kg·m²)
    std::unique_ptr<BodyCompound> compound;
    std::unique_ptr<btBoxShape> reach;  ///< around the trigger volumes; null without any
    /// The compound's bounds about the body's centre of mass (margin included), kept so that
    /// a static body its owner moves gets its broadphase box without asking the compound.
    btVector3 boundsCentre{0, 0, 0};
    btVector3 boundsHalfSize{0, 0, 0};
    VolumeLayers layers;  ///< as of the body's last placing in the world
    std::vector<std::uint32_t> volumes;  ///< volume slots, solid and trigger, creation order
    std::vector<std::uint32_t> joints;   ///< joint slots
};

/// Where placing a body at its owner's transform puts it.
struct BodyPlacing {
    std::uint32_t body = 0;
    btTransform owner = btTransform::getIdentity();
    /// owner × principal: the Bullet body's transform.
    btTransform placed = btTransform::getIdentity();
    /// Its broadphase box, where `direct`; otherwise the box is left to Bullet.
    btVector3 low{0, 0, 0};
    btVector3 high{0, 0, 0};
    bool direct = false;
};

enum class JointKind : std::uint8_t { Hinge, ConeTwist };

struct JointRecord {
    JointKind kind = JointKind::Hinge;
    std::uint32_t bodyA = 0;
    std::uint32_t bodyB = 0;
    bool connectedCollide = false;
    bool inWorld = false;
    std::unique_ptr<btTypedConstraint> constraint;
};

struct CharacterRecord {
    std::uint32_t body = 0;
    std::uint32_t volume = 0;
    float radius = 0.5f;
    float height = 2.0f;  ///< as last set; the capsule is at least 2 × radius tall
    float stepHeight = 0.3f;
    float minGroundNormalY = 0.7f;  ///< cos of the steepest walkable slope
    bool useGravity = true;
    bool grounded = false;
    float verticalSpeed = 0.0f;
};

/// A trigger contact seen after a step, with the user data copied at the time.
struct TriggerPair {
    VolumeHandle trigger;
    VolumeHandle other;
    std::uint64_t triggerUserData = 0;
    std::uint64_t otherUserData = 0;
    auto key() const { return std::pair{trigger, other}; }
};

/// Keeps Bullet from pairing bodies whose volumes cannot meet: neither their solid volumes
/// nor a trigger of one with a solid volume of the other, so that the pair cache holds every
/// candidate of the contacts and of the trigger reports.
struct PairFilter final : btOverlapFilterCallback {
    const struct WorldState* state = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

/// Bullet's simulation islands, built over the bodies that can move (`moving`) instead of
/// over every object. Static objects keep the island tag -1 they are given when they enter
/// the world.
struct MovingIslands final : btSimulationIslandManager {
    explicit MovingIslands(const btAlignedObjectArray<btRigidBody*>& bodies) : moving(bodies) {}
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

    const btAlignedObjectArray<btRigidBody*>& moving;
};

struct WorldState;

/// Bullet's world, stepping over the bodies that can move rather than over every object, so
/// that the thousands of static pieces of a level cost nothing per step. This holds because
/// a body's kind is only ever changed while it is out of the world, and static objects and
/// trigger objects are moved only through WorldState, which refreshes their bounds then.
/// Kinematic bodies are moved only through WorldState too, which sets their broadphase boxes
/// as it moves them; and their velocities are worked out only for the solver and for callers
/// that ask (WorldState::settleVelocity).
struct SteppedWorld final : btDiscreteDynamicsWorld {
    SteppedWorld(WorldState& state, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* configuration);
    ~SteppedWorld() override;
    SteppedWorld(const SteppedWorld&) = delete;
    SteppedWorld& operator=(const SteppedWorld&) = delete;

    void saveKinematicState(btScalar timeStep) override;
    void updateAabbs() override;
    /// Nothing: no body carries a motion state, which is all Bullet's pass would look for.
    void synchronizeMotionStates() override {}
    void solveConstraints(btContactSolverInfo& solverInfo) override;

    WorldState& state;
    MovingIslands islands{m_nonStaticRigidBodies};
};

struct WorldState {
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{*this, &dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter;
    bool queriesHitTriggers = true;
    /// Steps begun so far, counting the one to come: the broadphase boxes set since the last
    /// step carry this number.
    std::uint64_t steps = 1;

    SlotPool<BodyRecord, BodyHandle> bodies;
    SlotPool<VolumeRecord, VolumeHandle> volumes;
    SlotPool<JointRecord, JointHandle> joints;
    SlotPool<CharacterRecord, CharacterHandle> characters;

    std::vector<TriggerPair> triggerPairs;  ///< after the last step, sorted by key()
    std::vector<TriggerEvent> events;       ///< of the last step
    /// Working lists of the trigger pass, kept so that a step allocates nothing once warm.
    std::vector<TriggerPair> seenPairs;
    std::vector<std::uint32_t> seenVolumes;
    /// The pair searches of the run of bodies being placed, walked ahead of them.
    SearchPrefetch searchPrefetch;
    /// The placings of that run.
    std::vector<BodyPlacing> placingRun;

    // ---- Volumes (world_state.cpp) ----
    /// Switched on, and its body too.
    bool isActive(std::uint32_t volume) const;
    /// Whether two volumes' layers and masks let them meet.
    bool layersMeet(std::uint32_t a, std::uint32_t b) const;
    /// World transform of a volume from its body's current pose.
    btTransform volumeTransform(std::uint32_t volume) const;
    /// The volume a Bullet shape belongs to, or -1 for a shape that is not one of ours.
    std::int64_t volumeOfShape(const btCollisionShape* shape) const;

    // ---- Bodies (world_state.cpp) ----
    btTransform ownerTransform(const BodyRecord& body) const;
    void setOwnerTransform(std::uint32_t body, const btTransform& owner);
    /// setOwnerTransform in two halves: working out where the body goes, and putting it there
    /// (which may search the broadphase). Nothing placed in between may change the body.
    BodyPlacing placingAt(std::uint32_t body, const btTransform& owner) const;
    void place(const BodyPlacing& placing);
    /// Tells the broadphase where a body in the world now reaches.
    void updateBroadphaseBox(BodyRecord& body);
    /// The same with the box worked out already (directBox), or left to Bullet (not `direct`).
    void setBroadphaseBox(BodyRecord& body, bool direct, const btVector3& low,
                          const btVector3& high);
    /// The box updateBroadphaseBox hands the broadphase for the body standing at `placed`
    /// (its Bullet body's transform); false where it leaves the box to Bullet instead.
    bool directBox(const BodyRecord& body, const btTransform& placed, btVector3& low,
                   btVector3& high) const;
    /// Notes in searchPrefetch the pair search that the placing will make.
    void expectSearch(const BodyPlacing& placing);
    /// What of a body placing it (setOwnerTransform, expectSearch) touches: each is found
    /// through the one before, so a walk over many bodies asks for them some turns apart.
    enum class PlacingPart { Record, BulletBody, Proxy, Leaf };
    /// Asks memory for that part of the body.
    template <PlacingPart part>
    void prefetchPlacing(std::uint32_t body) const;
    /// The body of a Bullet object of ours in the world.
    BodyRecord& bodyOf(const btCollisionObject& object);
    /// Works out a kinematic body's deferred velocity, as Bullet's step would have.
    void settleVelocity(BodyRecord& body);
    /// Settles the velocities the solver is about to read: those of the kinematic bodies in
    /// contact manifolds and joints.
    void settleSolverVelocities();
    /// Rebuilds the compound, centre of mass and mass properties after the solid volumes or
    /// the mass changed, keeping the owner's pose; then refreshes its membership.
    void rebuildBody(std::uint32_t body);
    /// Whether the body has to be in the world: it is switched on and falls, carries a volume
    /// that is switched on, or holds a falling body by a joint. Anything else could neither be
    /// met nor move anything, so it stays out of the broadphase and the step.
    bool needsWorld(std::uint32_t body) const;
    bool inWorld(std::uint32_t body) const;
    /// Puts the body and its joints into the world or takes them out, as its
    /// switches say, and then its joint partners whose need changed with it. Taking out and
    /// putting back also makes Bullet re-find its pairs.
    void refreshMembership(std::uint32_t body);
    void placeInWorld(std::uint32_t body);
    /// Adds to the body's compound the box around its trigger volumes, if it has any, and
    /// lists their probes to follow the body.
    void addReach(BodyRecord& body, const btTransform& toCentre);
    /// Has the body's trigger volumes follow its pose (or `owner`, that pose as its owner's
    /// transform); they are placed there when first tested (placedTrigger).
    void moveTriggers(std::uint32_t body);
    void moveTriggers(BodyRecord& body, const btTransform& owner);
    /// A trigger volume's probe, standing where its body is now.
    btCollisionObject& placedTrigger(std::uint32_t volume);
    void wakeTouching(btCollisionObject* object);
    void removeJointNow(std::uint32_t joint);
    void removeBodyNow(std::uint32_t body);
    void removeVolumeNow(std::uint32_t volume);

    // ---- Triggers (trigger_contacts.cpp) ----
    void updateTriggerEvents();
    /// Adds to seenPairs what the triggers of the body find of `other` (a body) now.
    void addReportsOf(std::uint32_t body, btCollisionObject& other);
};

// Where placing a Bullet collision object reads and writes it: its world transform at its
// start, the line holding its broadphase handle, flags and activation state, and the one
// holding the revision count that every change of its transform raises.
inline constexpr std::size_t kCollisionObjectPlacement = 128;
inline constexpr std::size_t kCollisionObjectStateLine = 192;
inline constexpr std::size_t kCollisionObjectRevisionLine = 352;

// Inline: placing a crowd asks for four parts of every body, and each is a few instructions.
template <WorldState::PlacingPart part>
void WorldState::prefetchPlacing(std::uint32_t bodyIndex) const {
    if (bodyIndex >= bodies.slotCount())
        return;
    const BodyRecord& body = bodies.at(bodyIndex);
    if constexpr (part == PlacingPart::Record) {
        const auto* record = reinterpret_cast<const char*>(&body);
        bodies.prefetch(bodyIndex, static_cast<std::size_t>(
                                       reinterpret_cast<const char*>(&body.velocity + 1) - record));
        return;
    }
    const btRigidBody* rb = body.rigidBody.get();
    if (rb == nullptr)
        return;
    if constexpr (part == PlacingPart::BulletBody) {
        const auto* bytes = reinterpret_cast<const char*>(rb);
        prefetchBytes(bytes, kCollisionObjectPlacement);
        prefetchLine(bytes + kCollisionObjectStateLine);
        prefetchLine(bytes + kCollisionObjectRevisionLine);
        return;
    }
    const auto* proxy = static_cast<const btDbvtProxy*>(rb->getBroadphaseHandle());
    if (proxy == nullptr)
        return;
    if constexpr (part == PlacingPart::Proxy)
        prefetchObject(proxy);
    else
        prefetchObject(proxy->leaf);
}

/// The broadphase box Bullet's collision world gives the body's compound standing at
/// `placed` (its updateSingleAabb: the compound's box, widened by the contact threshold),
/// worked out in the same operations and order, so that it is the same to the bit.
void compoundBox(const BodyRecord& body, const btTransform& placed, btVector3& low,
                 btVector3& high);
/// Keeps in the record what compoundBox reads of its compound; after the children changed.
void keepCompoundBox(BodyRecord& body);

/// Finds, over the wrappers Bullet hands a contact callback, the volume a contact belongs to
/// (a compound child, or the mesh above a triangle); -1 if none.
std::int64_t volumeOfWrapper(const WorldState& state, const btCollisionObjectWrapper* wrapper);

}  // namespace engine::physics_detail
