/*
 * Keeps a body in the physics world for each scene object that has physics components, and carries
 * placements both ways around a fixed step. Components attach and detach here; makeBody and
 * addToWorld turn an object's entry into a body with volumes, and rebuild takes them out and puts
 * them back when the kind of body changes. A step makes waiting joints, sends in moved objects,
 * runs the world, writes results back and delivers trigger events. Volumes carry a key as user
 * data, which owners_ maps back to object and component for events and queries.
 */
#include "platform/physics/scene/physics_service.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/base/memory_prefetch.h"
#include "platform/core/engine.h"
#include "platform/physics/scene/character_capsule.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/joint_links.h"
#include "platform/physics/scene/physics_body.h"

namespace engine {
namespace {

// Settings that fail to load are logged and replaced by the defaults, so the service starts either
// way.
PhysicsSettings settingsOf(Engine& engine) {
    auto settings = PhysicsSettings::load(engine.assets());
    if (settings)
        return std::move(settings.value());
    engine.log().error(settings.error() + "; the physics defaults apply");
    return PhysicsSettings{};
}

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

PhysicsPose placementOf(const SceneObject& object) {
    return {object.position(), object.rotation()};
}

/// The capsule's full height as the world builds it: never below its diameter.
float capsuleSpan(const CharacterCapsule& capsule) {
    return std::max(capsule.height(), 2.0f * capsule.radius);
}

// The object sits at the capsule's centre while the world places characters by their feet. With
// height 1.8 and radius 0.3 the feet are 0.9 below; with height 1 and radius 1 the span is 2, so
// they are 1 below. centreAbove is the exact reverse and must use the same span.
Vec3 feetBelow(Vec3 centre, const CharacterCapsule& capsule) {
    return centre - Vec3{0.0f, capsuleSpan(capsule) * 0.5f, 0.0f};
}

Vec3 centreAbove(Vec3 feet, const CharacterCapsule& capsule) {
    return feet + Vec3{0.0f, capsuleSpan(capsule) * 0.5f, 0.0f};
}

std::string where(const Component& component) {
    return "\"" + component.object().path() + "\" " + component.type().name();
}

}  // namespace

PhysicsService::PhysicsService(Engine& engine) : PhysicsService(engine, settingsOf(engine)) {}

PhysicsService::PhysicsService(Engine& engine, PhysicsSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
    world_.setGravity(settings_.gravity);
    world_.setQueriesHitTriggers(settings_.queriesHitTriggers);
}

PhysicsService::~PhysicsService() = default;

// ---- Stepping ------------------------------------------------------------------------------

void PhysicsService::onAfterFixedStep(float stepSeconds) {
    // Volumes removed before this step report their leaves in it; those removed by the
    // handlers that hear of it wait for the next one.
    std::swap(goneBefore_, goneKeys_);
    // Joints come first so that they already hold in this step. Placements are read before the
    // world runs and written after it, so a script's move is taken in before the simulation's
    // result overwrites it.
    makePendingJoints();
    readPlacements();
    world_.step(stepSeconds);
    writePlacements();
    deliverTriggers();
    // Erased only after delivery, because the leave events of removed volumes still look up their
    // owners by these keys.
    for (const std::uint64_t key : goneBefore_)
        owners_.erase(key);
    // Emptied so that the next swap hands goneKeys_ an empty list, while keys retired by this
    // step's handlers move into goneBefore_.
    goneBefore_.clear();
}

void PhysicsService::placeCapsule(CharacterCapsule& capsule) {
    ObjectEntry* entry = findEntry(capsule.object());
    if (entry == nullptr)
        return;
    // Only the position is compared: turning the object is not passed on to the character.
    const Vec3 centre = entry->object->position();
    if (centre != entry->synced.position) {
        world_.setCharacterFeet(capsule.handle_, feetBelow(centre, capsule));
        entry->synced.position = centre;
    }
}

void PhysicsService::readPlacements() {
    // The bodies are placed a run at a time (so that the world fetches them ahead), in the
    // order of the entries, capsules included: the broadphase takes their boxes in that order.
    // The entries and their objects are fetched ahead too.
    constexpr std::size_t kEntriesAhead = 16;
    // Shorter than kEntriesAhead because reaching the object reads the entry first. Entry 16 is
    // requested at i = 0 and its object at i = 8, when the entry has had eight rounds to arrive.
    constexpr std::size_t kObjectsAhead = 8;
    placing_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i + kEntriesAhead < entries_.size())
            prefetchBytes(entries_[i + kEntriesAhead], sizeof(ObjectEntry));
        if (i + kObjectsAhead < entries_.size())
            prefetchBytes(entries_[i + kObjectsAhead]->object, sizeof(SceneObject));
        ObjectEntry& entry = *entries_[i];
        if (entry.capsule != nullptr) {
            // The run collected so far goes in before the capsule is moved; otherwise the bodies
            // listed ahead of it would be placed after it.
            world_.setBodyPoses(placing_);
            placing_.clear();
            placeCapsule(*entry.capsule);
            continue;
        }
        // Listed entries are never fixed in place (idle ones are not listed). Also a dynamic
        // body: a script that put its object somewhere teleports it there.
        const PhysicsPose placement = placementOf(*entry.object);
        if (placement != entry.synced) {
            placing_.push_back({entry.body, placement});
            // Remembered as known to the world, so an object that stays put is not sent again next
            // step.
            entry.synced = placement;
        }
    }
    // Places the run after the last capsule, or all of the moved bodies when there is no capsule.
    world_.setBodyPoses(placing_);
}

void PhysicsService::writePlacements() {
    for (ObjectEntry* held : entries_) {
        ObjectEntry& entry = *held;
        if (entry.capsule != nullptr) {
            followCapsule(*entry.capsule);
            continue;
        }
        // Static and kinematic bodies are driven by their objects, so there is nothing to write
        // back for them.
        if (entry.bodyComponent == nullptr || entry.bodyComponent->isKinematic())
            continue;
        const auto pose = world_.bodyPose(entry.body);
        if (!pose)
            continue;
        SceneObject& object = *entry.object;
        object.setPosition(pose->position);
        object.setRotation(pose->rotation);
        // As the object reports it back, so that rounding through its parents is no move.
        entry.synced = placementOf(object);
    }
}

void PhysicsService::deliverTriggers() {
    // Copied, since a handler may change the world; leaves first, each group in its order, so
    // that a pair made again within one step (a body rebuilt) ends up inside.
    std::vector<TriggerEvent>& events = deliveredEvents_;
    events.clear();
    // Two passes over the same events: a list of enter, leave for one pair is delivered as leave,
    // enter.
    for (const bool leaves : {true, false}) {
        for (const TriggerEvent& event : world_.triggerEvents()) {
            if ((event.phase == ContactPhase::Leave) == leaves)
                events.push_back(event);
        }
    }
    for (const TriggerEvent& event : events) {
        const auto trigger = owners_.find(event.triggerUserData);
        const auto other = owners_.find(event.otherUserData);
        // An event is dropped whole if either key is unknown, since each side is told about the
        // other.
        if (trigger == owners_.end() || other == owners_.end())
            continue;
        const TriggerPhase phase = event.phase == ContactPhase::Enter  ? TriggerPhase::enter
                                   : event.phase == ContactPhase::Stay ? TriggerPhase::stay
                                                                       : TriggerPhase::leave;
        // Copies: a handler may add or remove volumes and so change the table.
        const VolumeOwner triggerOwner = trigger->second;
        const VolumeOwner otherOwner = other->second;
        // Checked separately for each side, right before its delivery: the first handler may
        // destroy the other object.
        if (triggerOwner.object.alive()) {
            engine_.deliverTrigger(
                triggerOwner.object.get(), phase,
                {otherOwner.object, otherOwner.component, triggerOwner.component, true});
        }
        if (otherOwner.object.alive()) {
            engine_.deliverTrigger(
                otherOwner.object.get(), phase,
                {triggerOwner.object, triggerOwner.component, otherOwner.component, false});
        }
    }
}

// ---- Objects and their bodies --------------------------------------------------------------

PhysicsService::ObjectEntry& PhysicsService::entryFor(SceneObject& object) {
    // The map holds pointers, so an entry keeps its address when the table grows; entries_ refers
    // to entries by that address. A new id yields a null pointer here, which marks the entry as
    // still to be made.
    std::unique_ptr<ObjectEntry>& held = objects_[object.id()];
    if (!held) {
        held = std::make_unique<ObjectEntry>();
        held->object = &object;
        held->synced = placementOf(object);
    }
    return *held;
}

PhysicsService::ObjectEntry* PhysicsService::findEntry(const SceneObject& object) {
    const auto found = objects_.find(object.id());
    return found == objects_.end() ? nullptr : found->second.get();
}

// An object without an entry gives a null handle, which makePendingJoints takes as a body that is
// not there yet.
BodyHandle PhysicsService::bodyOf(const SceneObject& object) const {
    const auto found = objects_.find(object.id());
    return found == objects_.end() ? BodyHandle{} : found->second->body;
}

// A volume gets a new key each time it is added, even for the same component, so a late event for
// the removed volume is not mistaken for one about its successor.
std::uint64_t PhysicsService::ownerKey(const Component& component) {
    const std::uint64_t key = nextKey_++;
    owners_.emplace(key, VolumeOwner{component.objectRef(), component.ref(), false});
    return key;
}

// The owner stays in the table until the end of the step that reports the leave. Events still
// waiting in the current delivery therefore also find a volume that a handler has just removed.
void PhysicsService::retire(std::uint64_t key) {
    if (const auto found = owners_.find(key); found != owners_.end()) {
        found->second.gone = true;
        goneKeys_.push_back(key);
    }
}

void PhysicsService::makeBody(ObjectEntry& entry) {
    // Joints are tied to bodies, so a new body may complete a waiting joint or call for one to be
    // made again.
    jointsToMake_ = true;
    const PhysicsPose placement = placementOf(*entry.object);
    entry.synced = placement;
    // A capsule wins over a PhysicsBody on the same object: the character's own body becomes the
    // entry's body, and the component's mass and other settings are not used.
    if (entry.capsule != nullptr) {
        CharacterCapsule& capsule = *entry.capsule;
        CharacterDesc desc;
        desc.feet = feetBelow(placement.position, capsule);
        desc.radius = capsule.radius;
        desc.height = capsule.height();
        desc.stepHeight = capsule.stepHeight;
        desc.maxSlopeDegrees = capsule.slopeLimit;
        desc.useGravity = capsule.useGravity;
        desc.layer = capsule.layer.resolve(entry.object->layer());
        desc.collidesWith = capsule.mask;
        desc.userData = ownerKey(capsule);
        auto made = world_.createCharacter(desc);
        if (made) {
            capsule.handle_ = made.value();
            capsule.key_ = desc.userData;
            entry.body = *world_.volumeBody(*world_.characterVolume(made.value()));
            return;
        }
        // Erased at once instead of retired: no volume ever carried this key, so no leave event
        // can ask for it.
        owners_.erase(desc.userData);
        // With the capsule forgotten, the code below makes an ordinary body, so the object's other
        // volumes still have something to be added to.
        entry.capsule = nullptr;
        engine_.log().error(where(capsule) + ": " + made.error() + "; it has no capsule");
    }
    BodyDesc desc;
    desc.pose = placement;
    if (entry.bodyComponent != nullptr) {
        const PhysicsBody& body = *entry.bodyComponent;
        desc.kind = body.isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
        desc.mass = body.mass;
        desc.useGravity = body.useGravity;
        desc.lockRotation = body.lockRotation;
        desc.friction = body.friction;
    }
    auto made = world_.createBody(desc);
    if (!made && entry.bodyComponent != nullptr) {
        engine_.log().error(where(*entry.bodyComponent) + ": " + made.error() +
                            "; the object's volumes stay static");
        // Forgotten so that the entry counts as static from here on: its object drives the body,
        // and writePlacements leaves it alone.
        entry.bodyComponent = nullptr;
        BodyDesc fallback;
        fallback.pose = placement;
        made = world_.createBody(fallback);
    }
    // If even the static body is refused the handle stays null, and the next volume attached tries
    // makeBody again.
    entry.body = made ? made.value() : BodyHandle{};
}

Outcome<void> PhysicsService::addToWorld(ObjectEntry& entry, CollisionVolume& volume) {
    const SceneObject& object = *entry.object;
    const Vec3 scale = object.worldScale();
    VolumeDesc desc;
    try {
        // The shape gets the scale without signs, while the offset below keeps them. With scale
        // (-2, 1, 1) and offset (1, 0, 0) the shape is doubled along x and its centre lies at x =
        // -2, mirrored with the object.
        desc.shape = volume.scaledShape(absolute(scale));
    } catch (const std::invalid_argument& error) {
        return Outcome<void>::failure(error.what());
    }
    desc.offset.position = Vec3::scale(volume.offset, scale);
    desc.isTrigger = volume.trigger;
    desc.layer = volume.layer.resolve(object.layer());
    desc.collidesWith = volume.mask;
    desc.userData = ownerKey(volume);
    auto added = world_.addVolume(entry.body, desc);
    if (!added) {
        // The volume was not added, so its key is dropped directly and needs no leave event.
        owners_.erase(desc.userData);
        return Outcome<void>::failure(added.error());
    }
    volume.handle_ = added.value();
    volume.key_ = desc.userData;
    return Outcome<void>::success();
}

// The null check lets a volume be removed twice, as when its body goes first and the component is
// detached later; its key is retired just once.
void PhysicsService::removeFromWorld(CollisionVolume& volume) {
    if (volume.handle_.isNull())
        return;
    world_.removeVolume(volume.handle_);
    retire(volume.key_);
    volume.handle_ = {};
}

// Clears the handles but keeps the entry's components and volume list, which rebuild uses to put
// everything back.
void PhysicsService::removeBody(ObjectEntry& entry) {
    jointsToMake_ = true;
    // Volumes are taken out one by one, before the body, so that each key is retired and no
    // component keeps a handle to a removed volume.
    for (CollisionVolume* volume : entry.volumes)
        removeFromWorld(*volume);
    // A character is removed through its own handle, which stands for the entry's body too;
    // removeBody is for ordinary bodies.
    if (entry.capsule != nullptr && !entry.capsule->handle_.isNull()) {
        world_.removeCharacter(entry.capsule->handle_);
        retire(entry.capsule->key_);
        entry.capsule->handle_ = {};
    } else if (!entry.body.isNull()) {
        world_.removeBody(entry.body);
    }
    entry.body = {};
}

void PhysicsService::rebuild(ObjectEntry& entry) {
    removeBody(entry);
    makeBody(entry);
    // A volume that is refused on the new body is logged and leaves the entry, so later rebuilds
    // do not try it again. The others stay.
    std::erase_if(entry.volumes, [&](CollisionVolume* volume) {
        const auto added = addToWorld(entry, *volume);
        if (!added)
            engine_.log().error(where(*volume) + ": " + added.error());
        return !added;
    });
    list(entry, !entry.idle());
}

// Drops the entry once no volume, body component or capsule uses it, or at once when `always` is
// set. The caller must not touch `entry` afterwards, since it may have been destroyed.
void PhysicsService::release(ObjectEntry& entry, bool always) {
    if (!always &&
        !(entry.volumes.empty() && entry.bodyComponent == nullptr && entry.capsule == nullptr)) {
        list(entry, !entry.idle());
        return;
    }
    removeBody(entry);
    // Must come before the erase, or entries_ would keep a pointer to a destroyed entry.
    list(entry, false);
    objects_.erase(entry.object->id());
}

void PhysicsService::place(ObjectEntry& entry) {
    entry.synced = placementOf(*entry.object);
    world_.setBodyPose(entry.body, entry.synced);
}

// Adds or removes an entry in constant time, at the cost of order: taking A out of [A, B, C]
// leaves [C, B], with C's slot set to 0.
void PhysicsService::list(ObjectEntry& entry, bool listed) {
    if (listed == (entry.slot != kUnlisted))
        return;
    if (listed) {
        entry.slot = entries_.size();
        entries_.push_back(&entry);
        return;
    }
    // Swapped out: the last entry takes its slot.
    ObjectEntry* last = entries_.back();
    entries_[entry.slot] = last;
    last->slot = entry.slot;
    entries_.pop_back();
    // Set last, because the entry may itself be the last one, whose slot was just written above.
    entry.slot = kUnlisted;
}

// ---- Components switched on and off -------------------------------------------------------

void PhysicsService::attach(CollisionVolume& volume) {
    ObjectEntry& entry = entryFor(volume.object());
    // A new body takes the object's placement as it is made. An idle one was not followed during
    // the steps, so it is moved to the object before the volume is added.
    if (entry.body.isNull())
        makeBody(entry);
    else if (entry.idle())
        place(entry);
    if (auto added = addToWorld(entry, volume); !added) {
        // Removes an entry made just for this volume; one that other components use stays. The
        // caller then hears of the refusal through the exception.
        release(entry);
        throw std::invalid_argument(added.error());
    }
    entry.volumes.push_back(&volume);
    list(entry, !entry.idle());
}

void PhysicsService::detach(CollisionVolume& volume) {
    removeFromWorld(volume);
    if (ObjectEntry* entry = findEntry(volume.object())) {
        std::erase(entry->volumes, &volume);
        release(*entry);
    }
}

void PhysicsService::refresh(CollisionVolume& volume) {
    ObjectEntry* entry = findEntry(volume.object());
    if (entry == nullptr || volume.handle_.isNull())
        return;
    // The volume is added anew under a fresh key, so shape, offset, layer and mask are all read
    // again, and a pair it was in can report a leave followed by an enter.
    removeFromWorld(volume);
    if (entry->fixed())
        place(*entry);
    if (auto added = addToWorld(*entry, volume); !added) {
        std::erase(entry->volumes, &volume);
        release(*entry);
        throw std::invalid_argument(added.error());
    }
    list(*entry, !entry->idle());
}

void PhysicsService::attach(PhysicsBody& body) {
    // Tested before entryFor, so a bad mass leaves no entry behind. The finite test is needed for
    // NaN, which is not <= 0.
    if (!std::isfinite(body.mass) || body.mass <= 0.0f) {
        throw std::invalid_argument("a physics body needs a mass above 0, got " +
                                    std::to_string(body.mass));
    }
    ObjectEntry& entry = entryFor(body.object());
    entry.bodyComponent = &body;
    rebuild(entry);
}

void PhysicsService::detach(PhysicsBody& body) {
    ObjectEntry* entry = findEntry(body.object());
    // Also the way out when makeBody refused this component and cleared it: the volumes are on a
    // static body already.
    if (entry == nullptr || entry->bodyComponent != &body)
        return;
    entry->bodyComponent = nullptr;
    // An object that is going takes its volumes along; nothing is made again for it.
    if (body.object().destroyed())
        return release(*entry, true);
    if (entry->volumes.empty() && entry->capsule == nullptr)
        return release(*entry);
    // Volumes or a capsule remain, so they are moved to a body made without this component.
    rebuild(*entry);
}

void PhysicsService::applyBodySettings(PhysicsBody& body) {
    ObjectEntry* entry = findEntry(body.object());
    // On an object with a capsule the body belongs to the character, so these settings are not
    // applied to it.
    if (entry == nullptr || entry->bodyComponent != &body || entry->capsule != nullptr)
        return;
    // Noted now because list() at the end may change the slot.
    const bool wasIdle = entry->slot == kUnlisted;
    const auto kind = world_.setBodyKind(
        entry->body, body.isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic);
    if (!kind)
        throw std::invalid_argument(kind.error());
    if (!world_.setBodyMass(entry->body, body.mass)) {
        throw std::invalid_argument("a physics body needs a mass above 0, got " +
                                    std::to_string(body.mass));
    }
    world_.setBodyUsesGravity(entry->body, body.useGravity);
    world_.setBodyRotationLocked(entry->body, body.lockRotation);
    if (!world_.setBodyFriction(entry->body, body.friction)) {
        throw std::invalid_argument("a physics body's friction must be at least 0, got " +
                                    std::to_string(body.friction));
    }
    // A body that rested unfollowed goes on from where its object stands now; one turned
    // kinematic is driven from its object again from there.
    if (wasIdle)
        place(*entry);
    entry->synced = placementOf(body.object());
    list(*entry, !entry->idle());
}

void PhysicsService::attach(CharacterCapsule& capsule) {
    ObjectEntry& entry = entryFor(capsule.object());
    entry.capsule = &capsule;
    // The character's body replaces the object's present one, so the volumes have to be added
    // again to the new body.
    rebuild(entry);
}

void PhysicsService::detach(CharacterCapsule& capsule) {
    ObjectEntry* entry = findEntry(capsule.object());
    if (entry == nullptr || entry->capsule != &capsule)
        return;
    // Must run while entry->capsule is still set, since removeBody reaches the character through
    // it. The later release or rebuild then finds null handles and removes nothing twice.
    removeBody(*entry);
    entry->capsule = nullptr;
    if (capsule.object().destroyed())
        return release(*entry, true);
    if (entry->volumes.empty() && entry->bodyComponent == nullptr)
        return release(*entry);
    rebuild(*entry);
}

void PhysicsService::followCapsule(CharacterCapsule& capsule) {
    const auto feet = world_.characterFeet(capsule.handle_);
    if (!feet)
        return;
    SceneObject& object = capsule.object();
    object.setPosition(centreAbove(*feet, capsule));
    // Read back from the object, as in writePlacements, so that rounding does not look like a
    // script's move in the next placeCapsule.
    if (ObjectEntry* entry = findEntry(object))
        entry->synced.position = object.position();
}

// The joint is made at the start of the next step, which lets the bodies at both ends be attached
// in either order.
void PhysicsService::attach(JointLink& joint) {
    joints_.push_back(&joint);
    jointsToMake_ = true;
}

void PhysicsService::detach(JointLink& joint) {
    if (!joint.handle_.isNull())
        world_.removeJoint(joint.handle_);
    joint.handle_ = {};
    // Gives a refused joint another try when it is attached again.
    joint.refused_ = false;
    std::erase(joints_, &joint);
}

void PhysicsService::makePendingJoints() {
    if (!jointsToMake_)
        return;
    // Cleared before the loop so that a joint still waiting for a body can set it again; once none
    // is waiting, later steps return early.
    jointsToMake_ = false;
    for (JointLink* joint : joints_) {
        // A joint the world still knows is kept. One whose handle is no longer valid falls through
        // and is made again between the current bodies.
        if (joint->refused_ || (!joint->handle_.isNull() && world_.isValid(joint->handle_)))
            continue;
        joint->handle_ = {};
        const BodyHandle self = bodyOf(joint->object());
        const BodyHandle other =
            joint->connectedBody.alive() ? bodyOf(joint->connectedBody.get()) : BodyHandle{};
        if (self.isNull() || other.isNull()) {
            // Its connected body may be named or made at any time: looked at every step.
            jointsToMake_ = true;
            continue;
        }
        auto made = joint->makeIn(world_, self, other);
        if (made) {
            joint->handle_ = made.value();
        } else {
            // Refused for good until the joint is switched on again: no error every step.
            joint->refused_ = true;
            engine_.log().error(where(*joint) + ": " + made.error());
        }
    }
}

// ---- Queries -----------------------------------------------------------------------------

std::optional<PhysicsHit> PhysicsService::hitOf(const std::optional<QueryHit>& hit) const {
    if (!hit)
        return std::nullopt;
    // The world knows volumes by key alone; a key without an owner counts as no hit.
    const auto owner = owners_.find(hit->userData);
    if (owner == owners_.end())
        return std::nullopt;
    return PhysicsHit{owner->second.object, owner->second.component, hit->point, hit->normal,
                      hit->distance};
}

std::optional<PhysicsHit> PhysicsService::castRay(Vec3 origin, Vec3 direction,
                                                  LayerMask layers) const {
    return hitOf(world_.castRay(origin, direction, QueryFilter{layers, TriggerHits::WorldSetting}));
}

std::optional<PhysicsHit> PhysicsService::castRay(Vec3 origin, Vec3 direction, float maxDistance,
                                                  LayerMask layers) const {
    return hitOf(world_.castRay(origin, direction, maxDistance,
                                QueryFilter{layers, TriggerHits::WorldSetting}));
}

std::optional<PhysicsHit> PhysicsService::castLine(Vec3 from, Vec3 to, LayerMask layers) const {
    return hitOf(world_.castLine(from, to, QueryFilter{layers, TriggerHits::WorldSetting}));
}

std::optional<PhysicsHit> PhysicsService::sweepSphere(Vec3 origin, float radius, Vec3 direction,
                                                      float maxDistance, LayerMask layers) const {
    return hitOf(world_.sweepSphere(origin, radius, direction, maxDistance,
                                    QueryFilter{layers, TriggerHits::WorldSetting}));
}

std::vector<VolumeOverlap> PhysicsService::volumesInSphere(Vec3 centre, float radius,
                                                           LayerMask layers) const {
    std::vector<VolumeOverlap> found;
    for (const OverlapHit& hit :
         world_.volumesInSphere(centre, radius, QueryFilter{layers, TriggerHits::WorldSetting})) {
        // Results are per volume and are not merged by object, so an object may be listed more
        // than once.
        if (const auto owner = owners_.find(hit.userData); owner != owners_.end())
            found.push_back({owner->second.object, owner->second.component});
    }
    return found;
}

void addPhysicsService(Engine& engine) {
    // Uses the constructor that loads the settings from the engine's assets, so those must be
    // available by now.
    engine.addService(std::make_unique<PhysicsService>(engine));
}

}  // namespace engine
