/*
 * Checks what callers hand in, changes the records in the shared WorldState and has it bring the
 * Bullet objects in line. Handles are looked up in the record stores, so a stale one ends in an
 * error, an empty optional or false. Setters that affect how a body is simulated write the record
 * first and then call refreshMembership or rebuildBody, which are given only an index and so
 * depend on the record being up to date. A step runs the characters, then Bullet, then the
 * triggers, so that trigger events are worked out from the poses the step ended with.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/math/vec3.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/character_motion.h"
#include "platform/physics/volume_shape.h"
#include "platform/physics/world_state.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::ObjectKind;
using physics_detail::toBullet;
using physics_detail::toEngine;
using physics_detail::VolumeRecord;

namespace {

// The rotation is not required to be of unit length, but its squared length must be above 0: (0,
// 0, 0, 2) gives 4 and passes, all zeros gives 0 and is refused because it describes no
// orientation.
bool isFinite(const PhysicsPose& pose) {
    const Rotation r = pose.rotation;
    return isFinite(pose.position) && std::isfinite(r.x) && std::isfinite(r.y) &&
           std::isfinite(r.z) && std::isfinite(r.w) &&
           r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w > 0;
}
bool isUnitRange(float value) {
    return std::isfinite(value) && value >= 0.0f && value <= 1.0f;
}
bool isValidMass(float mass) {
    return std::isfinite(mass) && mass > 0.0f;
}
bool isLayer(int layer) {
    return layer >= 0 && layer < kPhysicsLayerCount;
}

// Whether the owner may place the body at `pose`: one of its own, somewhere finite.
bool isPlaceable(const physics_detail::WorldState& state, BodyHandle body,
                 const PhysicsPose& pose) {
    const BodyRecord* record = state.bodies.find(body);
    return record != nullptr && !record->ownedByCharacter && isFinite(pose);
}

PhysicsError staleBody() {
    return {"the body handle is null or no longer valid"};
}

// Returns the first fault found, or nothing for a usable description. The mass is checked whatever
// the kind, so a static or kinematic body can be made dynamic later without being given one first.
std::optional<std::string> validate(const BodyDesc& desc) {
    if (!isFinite(desc.pose))
        return "the body's pose is not finite";
    if (!isValidMass(desc.mass))
        return "a body needs a mass above 0, got " + std::to_string(desc.mass);
    if (!isUnitRange(desc.linearDamping) || !isUnitRange(desc.angularDamping)) {
        return "damping must lie between 0 and 1";
    }
    if (!std::isfinite(desc.friction) || desc.friction < 0.0f)
        return "friction must be at least 0";
    if (!isUnitRange(desc.restitution))
        return "restitution must lie between 0 and 1";
    return std::nullopt;
}

// Disabled volumes count as well, because setVolumeEnabled does not look at the body's kind when
// it switches a mesh back on.
bool hasSolidMesh(const physics_detail::WorldState& state, const BodyRecord& body) {
    for (const std::uint32_t v : body.volumes) {
        const VolumeRecord& volume = state.volumes.at(v);
        if (volume.isMesh && !volume.isTrigger)
            return true;
    }
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<physics_detail::WorldState>()) {}
// Defaulted here, where world_state.h is included, because the unique_ptr needs the complete
// WorldState type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// ---- World ------------------------------------------------------------------------------

Vec3 PhysicsWorld::gravity() const {
    return toEngine(state_->world.getGravity());
}

// A non-finite vector is ignored and the old gravity stays. Characters take only the vertical part
// of it, since applyCharacterGravity reads y alone.
void PhysicsWorld::setGravity(Vec3 gravity) {
    if (!isFinite(gravity))
        return;
    state_->world.setGravity(toBullet(gravity));
}

bool PhysicsWorld::queriesHitTriggers() const {
    return state_->queriesHitTriggers;
}
void PhysicsWorld::setQueriesHitTriggers(bool hit) {
    state_->queriesHitTriggers = hit;
}

void PhysicsWorld::step(float seconds) {
    // A refused length leaves everything as it was, including the step counter and the trigger
    // events of the step before.
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        return;
    // Characters move first, so their bodies already stand at the new positions when Bullet looks
    // for contacts.
    physics_detail::applyCharacterGravity(*state_, seconds);
    // No sub-stepping: one internal step of exactly `seconds`, so equal calls give equal
    // results whatever the frame rate around them.
    state_->world.stepSimulation(seconds, 0, seconds);
    ++state_->steps;
    // Only bodies that fell carry their triggers along; Bullet lists the ones that can move.
    // A body in the world carries its kind in its flags, which spares a crowd's kinematic
    // bodies the look into their records.
    const auto& moving = state_->world.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
        // Sleeping bodies are passed over because their pose stands still. The user index read
        // below is the body's slot, stored there by createBody.
        if (!moving[i]->isStaticOrKinematicObject() && moving[i]->isActive())
            state_->moveTriggers(static_cast<std::uint32_t>(moving[i]->getUserIndex()));
    }
    state_->updateTriggerEvents();
}

// ---- Bodies -----------------------------------------------------------------------------

PhysicsResult<BodyHandle> PhysicsWorld::createBody(const BodyDesc& desc) {
    if (const auto fault = validate(desc))
        return PhysicsError{*fault};
    BodyRecord record;
    record.kind = desc.kind;
    record.enabled = desc.enabled;
    record.useGravity = desc.useGravity;
    record.mass = desc.mass;
    record.lockRotation = desc.lockRotation;
    record.compound = std::make_unique<physics_detail::BodyCompound>();
    // The mass of 0 is only a start: the wanted mass sits in the record and is applied by
    // rebuildBody below, as it is after setBodyMass. Bullet keeps a bare pointer to the compound,
    // so the record owns both; moving the record into the store moves only the owning pointers,
    // and the compound's address stays the same.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record.compound.get());
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    info.m_startWorldTransform = toBullet(desc.pose);
    record.rigidBody = std::make_unique<btRigidBody>(info);
    record.rigidBody->setUserPointer(state_.get());

    const BodyHandle handle = state_->bodies.add(std::move(record));
    // The local record has been moved from, so the body is reached through its slot from here on.
    btRigidBody& rb = *state_->bodies.at(handle.index).rigidBody;
    // The slot exists only once the record is stored, so it cannot be set earlier. The second
    // index says how to read the first: for a Body it is a slot among the bodies, for a Trigger a
    // slot among the volumes.
    rb.setUserIndex(static_cast<int>(handle.index));
    rb.setUserIndex2(static_cast<int>(ObjectKind::Body));
    state_->rebuildBody(handle.index);
    return handle;
}

bool PhysicsWorld::removeBody(BodyHandle body) {
    const BodyRecord* record = state_->bodies.find(body);
    // A character's body cannot be taken away from under its controller, whose moves look it up by
    // a stored slot without checking a handle.
    if (record == nullptr || record->ownedByCharacter)
        return false;
    state_->removeBodyNow(body.index);
    return true;
}

bool PhysicsWorld::isValid(BodyHandle body) const {
    return state_->bodies.find(body) != nullptr;
}

std::optional<BodyKind> PhysicsWorld::bodyKind(BodyHandle body) const {
    const BodyRecord* record = state_->bodies.find(body);
    return record ? std::optional(record->kind) : std::nullopt;
}

PhysicsStatus PhysicsWorld::setBodyKind(BodyHandle body, BodyKind kind) {
    BodyRecord* record = state_->bodies.find(body);
    // A character's body is refused with the same message as a stale handle.
    if (record == nullptr || record->ownedByCharacter)
        return staleBody();
    // Bullet's triangle meshes are meant for bodies that forces do not move. addVolume holds the
    // other half of this rule by refusing a mesh on a dynamic body, so a change to one check has
    // to be matched in the other.
    if (kind == BodyKind::Dynamic && hasSolidMesh(*state_, *record)) {
        return PhysicsError{"a body carrying a triangle mesh cannot become dynamic"};
    }
    if (record->kind == kind)
        return PhysicsDone{};
    record->kind = kind;
    state_->refreshMembership(body.index);
    return PhysicsDone{};
}

std::optional<bool> PhysicsWorld::bodyEnabled(BodyHandle body) const {
    const BodyRecord* record = state_->bodies.find(body);
    return record ? std::optional(record->enabled) : std::nullopt;
}

bool PhysicsWorld::setBodyEnabled(BodyHandle body, bool enabled) {
    BodyRecord* record = state_->bodies.find(body);
    if (record == nullptr)
        return false;
    // Repeating the current value skips the refresh but still returns true, as the result only
    // says whether the handle was good. Unlike setBodyKind, this accepts a character's body; while
    // it is disabled, applyCharacterGravity passes the character over.
    if (record->enabled != enabled) {
        record->enabled = enabled;
        state_->refreshMembership(body.index);
    }
    return true;
}

std::optional<bool> PhysicsWorld::bodyUsesGravity(BodyHandle body) const {
    const BodyRecord* record = state_->bodies.find(body);
    return record ? std::optional(record->useGravity) : std::nullopt;
}

// This is the body's own flag. Whether a character falls is decided by the separate flag in its
// CharacterRecord.
bool PhysicsWorld::setBodyUsesGravity(BodyHandle body, bool useGravity) {
    BodyRecord* record = state_->bodies.find(body);
    if (record == nullptr)
        return false;
    if (record->useGravity != useGravity) {
        record->useGravity = useGravity;
        state_->refreshMembership(body.index);
    }
    return true;
}

std::optional<float> PhysicsWorld::bodyFriction(BodyHandle body) const {
    const BodyRecord* record = state_->bodies.find(body);
    return record ? std::optional(static_cast<float>(record->rigidBody->getFriction()))
                  : std::nullopt;
}

bool PhysicsWorld::setBodyFriction(BodyHandle body, float friction) {
    BodyRecord* record = state_->bodies.find(body);
    if (record == nullptr || !std::isfinite(friction) || friction < 0.0f)
        return false;
    // Friction is written to and read from the rigid body itself, so nothing has to be refreshed
    // afterwards.
    record->rigidBody->setFriction(friction);
    return true;
}

std::optional<bool> PhysicsWorld::bodyRotationLocked(BodyHandle body) const {
    const BodyRecord* record = state_->bodies.find(body);
    return record ? std::optional(record->lockRotation) : std::nullopt;
}

bool PhysicsWorld::setBodyRotationLocked(BodyHandle body, bool locked) {
    BodyRecord* record = state_->bodies.find(body);
    if (record == nullptr)
        return false;
    if (record->lockRotation != locked) {
        record->lockRotation = locked;
        state_->refreshMembership(body.index);
    }
    return true;
}

std::optional<float> PhysicsWorld::bodyMass(BodyHandle body) const {
    const BodyRecord* record = state_->bodies.find(body);
    return record ? std::optional(record->mass) : std::nullopt;
}

bool PhysicsWorld::setBodyMass(BodyHandle body, float mass) {
    BodyRecord* record = state_->bodies.find(body);
    if (record == nullptr || !isValidMass(mass))
        return false;
    record->mass = mass;
    // A new mass takes the same rebuild as a change of volumes, where the switches above get by
    // with refreshMembership. It runs even if the value is the same.
    state_->rebuildBody(body.index);
    return true;
}

std::optional<PhysicsPose> PhysicsWorld::bodyPose(BodyHandle body) const {
    const BodyRecord* record = state_->bodies.find(body);
    if (record == nullptr)
        return std::nullopt;
    return toEngine(state_->ownerTransform(*record));
}

// Flattened, as setOwnerTransform is: a crowd's agents are placed a thousand times a step,
// and the pose's conversion is mostly calls otherwise.
[[gnu::flatten]] bool PhysicsWorld::setBodyPose(BodyHandle body, const PhysicsPose& pose) {
    if (!isPlaceable(*state_, body, pose))
        return false;
    state_->setOwnerTransform(body.index, toBullet(pose));
    return true;
}

namespace {

template <physics_detail::WorldState::PlacingPart part>
void prefetchPlacingAt(const physics_detail::WorldState& state,
                       std::span<const PhysicsWorld::Placement> placements, std::size_t at) {
    // Close to the end of the list the look-ahead runs past it and asks for nothing. Handles are
    // not checked until their own turn, so prefetchPlacing can be given the index of a stale or
    // null one.
    if (at < placements.size())
        state.prefetchPlacing<part>(placements[at].body.index);
}

}  // namespace

void PhysicsWorld::setBodyPoses(std::span<const Placement> placements) {
    // Placing a body waits on memory more than it computes: its record, its Bullet body found
    // through the record, its broadphase proxy and leaf found through that, are asked for
    // these many turns ahead of its own. A run of bodies is looked over first, to walk ahead
    // the pair searches their placing will make, and then placed.
    using Part = physics_detail::WorldState::PlacingPart;
    // The distances must keep falling, because each stage follows a pointer that the stage before
    // it fetched. Placement 20 has its record asked for at turn 8, its Bullet body at turn 14, its
    // proxy at turn 17 and its leaf at turn 19. Placements at the very start of the list miss the
    // early stages.
    constexpr std::size_t kRecordsAhead = 12;
    constexpr std::size_t kBulletBodiesAhead = 6;
    constexpr std::size_t kProxiesAhead = 3;
    constexpr std::size_t kLeavesAhead = 1;
    constexpr std::size_t kRun = 128;
    physics_detail::WorldState& state = *state_;
    // 300 placements make the runs 0..127, 128..255 and 256..299.
    for (std::size_t start = 0; start < placements.size(); start += kRun) {
        const std::size_t end = std::min(placements.size(), start + kRun);
        state.placingRun.clear();
        for (std::size_t i = start; i < end; ++i) {
            // The look-ahead is bounded by the whole list and not by the run, so the end of one
            // run already fetches for the start of the next.
            prefetchPlacingAt<Part::Record>(state, placements, i + kRecordsAhead);
            prefetchPlacingAt<Part::BulletBody>(state, placements, i + kBulletBodiesAhead);
            prefetchPlacingAt<Part::Proxy>(state, placements, i + kProxiesAhead);
            prefetchPlacingAt<Part::Leaf>(state, placements, i + kLeavesAhead);
            const Placement& placement = placements[i];
            // A bad placement is dropped on its own and the rest still go ahead. The caller is not
            // told, unlike with setBodyPose.
            if (!isPlaceable(state, placement.body, placement.pose))
                continue;
            state.placingRun.push_back(
                state.placingAt(placement.body.index, toBullet(placement.pose)));
            state.expectSearch(state.placingRun.back());
        }
        // Has to stand between the two loops: the searches of the whole run must be known before
        // they are walked, and the walk only helps if it comes before the placing that makes them.
        state.searchPrefetch.walk(state.broadphase);
        for (const physics_detail::BodyPlacing& placing : state.placingRun)
            state.place(placing);
    }
}

std::optional<Vec3> PhysicsWorld::linearVelocity(BodyHandle body) const {
    BodyRecord* record = state_->bodies.find(body);
    if (record == nullptr)
        return std::nullopt;
    // Must run before the Bullet value is read. It is handed a writable record although this
    // method is const, which compiles because the unique_ptr does not pass constness on to the
    // state it points to.
    state_->settleVelocity(*record);
    return toEngine(record->rigidBody->getLinearVelocity());
}

std::optional<Vec3> PhysicsWorld::angularVelocity(BodyHandle body) const {
    BodyRecord* record = state_->bodies.find(body);
    if (record == nullptr)
        return std::nullopt;
    state_->settleVelocity(*record);
    return toEngine(record->rigidBody->getAngularVelocity());
}

namespace {

// The dynamic body `handle` names, woken up to be pushed; nullptr when there is none.
btRigidBody* pushableBody(physics_detail::WorldState& state, BodyHandle handle, Vec3 a, Vec3 b) {
    // Callers with a single vector pass it twice to share this check.
    BodyRecord* record = state.bodies.find(handle);
    if (record == nullptr || record->kind != BodyKind::Dynamic || !isFinite(a) || !isFinite(b)) {
        return nullptr;
    }
    // Bullet does not move a sleeping body, so a push without this could go unnoticed. It comes
    // after the checks so that a refused call wakes nothing.
    record->rigidBody->activate(true);
    return record->rigidBody.get();
}

}  // namespace

bool PhysicsWorld::setLinearVelocity(BodyHandle body, Vec3 velocity) {
    btRigidBody* rb = pushableBody(*state_, body, velocity, velocity);
    if (rb != nullptr)
        rb->setLinearVelocity(toBullet(velocity));
    return rb != nullptr;
}

bool PhysicsWorld::setAngularVelocity(BodyHandle body, Vec3 velocity) {
    btRigidBody* rb = pushableBody(*state_, body, velocity, velocity);
    if (rb != nullptr)
        rb->setAngularVelocity(toBullet(velocity));
    return rb != nullptr;
}

bool PhysicsWorld::applyForce(BodyHandle body, Vec3 force, Vec3 worldPoint) {
    btRigidBody* rb = pushableBody(*state_, body, force, worldPoint);
    // Bullet wants the point relative to the centre of mass: with the centre at (0, 1, 0) and
    // worldPoint (0, 3, 0) the arm is (0, 2, 0). Forces are cleared at the end of a step, so a
    // lasting push has to be applied again before each one.
    if (rb != nullptr)
        rb->applyForce(toBullet(force), toBullet(worldPoint) - rb->getCenterOfMassPosition());
    return rb != nullptr;
}

bool PhysicsWorld::applyImpulse(BodyHandle body, Vec3 impulse, Vec3 worldPoint) {
    btRigidBody* rb = pushableBody(*state_, body, impulse, worldPoint);
    // Takes the same arm as applyForce, but changes the velocity at once, whatever the length of
    // the next step.
    if (rb != nullptr)
        rb->applyImpulse(toBullet(impulse), toBullet(worldPoint) - rb->getCenterOfMassPosition());
    return rb != nullptr;
}

// ---- Volumes ----------------------------------------------------------------------------

PhysicsResult<VolumeHandle> PhysicsWorld::addVolume(BodyHandle body, const VolumeDesc& desc) {
    BodyRecord* owner = state_->bodies.find(body);
    if (owner == nullptr)
        return staleBody();
    // A character's body carries its capsule as its only solid volume; triggers may ride along.
    if (owner->ownedByCharacter && !desc.isTrigger) {
        return PhysicsError{"a character controller's body takes trigger volumes only"};
    }
    if (!isLayer(desc.layer)) {
        return PhysicsError{"a volume's layer must lie in 0..31, got " +
                            std::to_string(desc.layer)};
    }
    if (!isFinite(desc.offset))
        return PhysicsError{"the volume's offset is not finite"};
    const bool isMesh = std::holds_alternative<TriangleMeshShape>(desc.shape);
    if (isMesh && desc.isTrigger) {
        return PhysicsError{
            "a trigger volume must be a box, sphere or capsule, not a triangle mesh"};
    }
    if (isMesh && owner->kind == BodyKind::Dynamic) {
        return PhysicsError{"a triangle mesh cannot be put on a dynamic body"};
    }
    // Comes after the cheaper checks and is the last thing that can refuse. Nothing has been
    // stored up to here, so a refused volume leaves the world unchanged.
    auto built = physics_detail::buildShape(desc.shape);
    if (!built)
        return PhysicsError{built.error()};

    VolumeRecord record;
    record.body = body.index;
    record.isTrigger = desc.isTrigger;
    record.enabled = desc.enabled;
    record.isMesh = isMesh;
    record.layer = desc.layer;
    record.collidesWith = desc.collidesWith;
    record.userData = desc.userData;
    record.offset = toBullet(desc.offset);
    record.massWeight = built.value().massWeight;
    // The record takes the mesh data along with the shape, because a Bullet mesh shape refers to
    // its triangles without owning them and both must live equally long.
    record.mesh = std::move(built.value().mesh);
    record.shape = std::move(built.value().shape);
    const VolumeHandle handle = state_->volumes.add(std::move(record));

    VolumeRecord& added = state_->volumes.at(handle.index);
    added.shape->setUserPointer(state_.get());
    // All solid volumes of a body share one rigid body, whose index names only the body, so each
    // shape carries its own volume's slot to tell them apart.
    added.shape->setUserIndex(static_cast<int>(handle.index));
    // A trigger gets a collision object of its own, which reports overlaps but pushes nothing. The
    // flag is added to those Bullet set at construction instead of replacing them. Being separate
    // from the rigid body, the object does not follow it by itself, which is why step calls
    // moveTriggers.
    if (added.isTrigger) {
        added.triggerObject = std::make_unique<btCollisionObject>();
        added.triggerObject->setCollisionShape(added.shape.get());
        added.triggerObject->setCollisionFlags(added.triggerObject->getCollisionFlags() |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        added.triggerObject->setUserIndex(static_cast<int>(handle.index));
        added.triggerObject->setUserIndex2(static_cast<int>(ObjectKind::Trigger));
    }
    // The owner pointer is still good, since the add above went to the volume store and not to the
    // body store. The volume must be listed before rebuildBody, which gets only the body's index
    // and finds the volumes through its record.
    owner->volumes.push_back(handle.index);
    state_->rebuildBody(body.index);
    return handle;
}

bool PhysicsWorld::removeVolume(VolumeHandle volume) {
    const VolumeRecord* record = state_->volumes.find(volume);
    // The capsule of a character has to stay, because each move fetches its shape through the
    // stored slot. Triggers riding on the same body may go.
    if (record == nullptr ||
        (!record->isTrigger && state_->bodies.at(record->body).ownedByCharacter)) {
        return false;
    }
    state_->removeVolumeNow(volume.index);
    return true;
}

bool PhysicsWorld::isValid(VolumeHandle volume) const {
    return state_->volumes.find(volume) != nullptr;
}

std::optional<BodyHandle> PhysicsWorld::volumeBody(VolumeHandle volume) const {
    const VolumeRecord* record = state_->volumes.find(volume);
    if (record == nullptr)
        return std::nullopt;
    // The record keeps only the body's slot; the store adds the current generation to make a full
    // handle.
    return state_->bodies.handleOf(record->body);
}

std::optional<std::uint64_t> PhysicsWorld::volumeUserData(VolumeHandle volume) const {
    const VolumeRecord* record = state_->volumes.find(volume);
    return record ? std::optional(record->userData) : std::nullopt;
}

std::optional<bool> PhysicsWorld::volumeEnabled(VolumeHandle volume) const {
    const VolumeRecord* record = state_->volumes.find(volume);
    return record ? std::optional(record->enabled) : std::nullopt;
}

bool PhysicsWorld::setVolumeEnabled(VolumeHandle volume, bool enabled) {
    VolumeRecord* record = state_->volumes.find(volume);
    if (record == nullptr)
        return false;
    if (record->enabled != enabled) {
        record->enabled = enabled;
        // A volume's change reaches Bullet through its body, so the body's slot is passed here and
        // not the volume's.
        state_->refreshMembership(record->body);
    }
    return true;
}

std::optional<int> PhysicsWorld::volumeLayer(VolumeHandle volume) const {
    const VolumeRecord* record = state_->volumes.find(volume);
    return record ? std::optional(record->layer) : std::nullopt;
}

bool PhysicsWorld::setVolumeLayer(VolumeHandle volume, int layer) {
    VolumeRecord* record = state_->volumes.find(volume);
    // The range matters because LayerMask::of gives the empty mask for an index outside 0..31, so
    // no mask would ever contain such a layer.
    if (record == nullptr || !isLayer(layer))
        return false;
    record->layer = layer;
    state_->refreshMembership(record->body);
    return true;
}

// Any mask is accepted, the empty one included, so only a stale handle makes this fail.
bool PhysicsWorld::setVolumeCollidesWith(VolumeHandle volume, LayerMask mask) {
    VolumeRecord* record = state_->volumes.find(volume);
    if (record == nullptr)
        return false;
    record->collidesWith = mask;
    state_->refreshMembership(record->body);
    return true;
}

// ---- Trigger events ---------------------------------------------------------------------

std::span<const TriggerEvent> PhysicsWorld::triggerEvents() const {
    // The span looks straight into the state's own list, so events needed beyond the next step
    // have to be copied.
    return state_->events;
}

}  // namespace engine
