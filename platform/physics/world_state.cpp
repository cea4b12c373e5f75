#include "platform/physics/world_state.h"

#include <algorithm>
#include <bit>

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/base/memory_prefetch.h"

namespace engine::physics_detail {
namespace {

constexpr btScalar kDefaultGravity = -9.81f;
// Inertia per kg of a body without solid volumes: a solid ball of radius 0.5 m.
constexpr btScalar kFallbackInertiaPerKg = 0.1f;
// How far ahead a moving object's broadphase box reaches, in its half sizes.
constexpr btScalar kBroadphaseLookAhead = 1.5f;
// The squared diagonal from which Bullet refuses a moving object's box (unit: m²).
constexpr btScalar kLargestMovingBox = 1e12f;

// Bullet asks this for every pair of compound children before testing them, which is where
// volumes of one body get their own switch and layers. Shapes that are not ours (the probe
// of an overlap query) always pass; the query's own callback filters them.
bool isReach(const btCollisionShape* shape) {
    return shape->getUserIndex() == kReachShape && shape->getUserPointer() != nullptr;
}

bool childShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    if (isReach(a) || isReach(b))
        return false;
    const auto* state = static_cast<const WorldState*>(a->getUserPointer());
    if (state == nullptr || state != b->getUserPointer())
        return true;
    const std::int64_t va = state->volumeOfShape(a);
    const std::int64_t vb = state->volumeOfShape(b);
    if (va < 0 || vb < 0)
        return true;
    const auto ia = static_cast<std::uint32_t>(va);
    const auto ib = static_cast<std::uint32_t>(vb);
    return state->isActive(ia) && state->isActive(ib) && state->layersMeet(ia, ib);
}

btRigidBody& rigid(const BodyRecord& body) {
    return *body.rigidBody;
}

// Joint frames are kept relative to the Bullet bodies; when a body's centre of mass moves,
// `shift` (new centre from old) carries its side of each joint along.
template <typename Constraint>
void shiftFrames(btTypedConstraint& joint, bool sideA, const btTransform& shift) {
    auto& typed = static_cast<Constraint&>(joint);
    btTransform a = typed.getAFrame();
    btTransform b = typed.getBFrame();
    (sideA ? a : b) = shift * (sideA ? a : b);
    typed.setFrames(a, b);
}

// Whether two bodies' solid volumes may meet: one of them falls, and a pair of their volumes
// that are switched on lets each other's layers in.
bool bodiesMayTouch(const WorldState& state, std::uint32_t a, std::uint32_t b) {
    const BodyRecord& ba = state.bodies.at(a);
    const BodyRecord& bb = state.bodies.at(b);
    if (ba.kind != BodyKind::Dynamic && bb.kind != BodyKind::Dynamic)
        return false;
    for (const std::uint32_t va : ba.volumes) {
        if (state.volumes.at(va).isTrigger || !state.isActive(va))
            continue;
        for (const std::uint32_t vb : bb.volumes) {
            if (state.volumes.at(vb).isTrigger || !state.isActive(vb))
                continue;
            if (state.layersMeet(va, vb))
                return true;
        }
    }
    return false;
}

// Whether a trigger volume may report a solid volume of `body`: the rules of the trigger
// reports, decided once per pair instead of per step.
bool triggerMayReport(const WorldState& state, std::uint32_t trigger, std::uint32_t body) {
    const VolumeRecord& zone = state.volumes.at(trigger);
    if (zone.body == body || !state.isActive(trigger))
        return false;
    const BodyRecord& other = state.bodies.at(body);
    if (state.bodies.at(zone.body).kind == BodyKind::Static && other.kind == BodyKind::Static)
        return false;
    for (const std::uint32_t v : other.volumes) {
        if (!state.volumes.at(v).isTrigger && state.isActive(v) && state.layersMeet(trigger, v))
            return true;
    }
    return false;
}

// Whether a trigger volume of body `a` may report a solid volume of body `b`.
bool reportsOn(const WorldState& state, std::uint32_t a, std::uint32_t b) {
    for (const std::uint32_t v : state.bodies.at(a).volumes) {
        if (state.volumes.at(v).isTrigger && triggerMayReport(state, v, b))
            return true;
    }
    return false;
}

// Whether volumes of layers `a` letting in `aMeet` and of layers `b` letting in `bMeet` may
// meet: the necessary condition that a pair of them lets each other's layers in.
bool mayMeet(LayerMask a, LayerMask aMeet, LayerMask b, LayerMask bMeet) {
    return !(aMeet & b).isEmpty() && !(bMeet & a).isEmpty();
}

// A body's broadphase proxy carries a digest of its layers in its filter group and mask, from
// which the pair filter turns most pairs away (an agent and a wall piece) reading the two
// proxies alone, not the objects and records behind them. The group holds the layers of the
// body's solids, the mask those its triggers let in; a falling body, whose solids may meet
// any other's, has every bit set. Bit 31 marks a digest, and is set in every digest so that
// Bullet's own filter test (that of continuous collision sweeps) passes as it does for its
// default values; layer 31 stands for all the layers below it.
constexpr std::uint32_t kDigestMark = 0x80000000u;

std::uint32_t digestOf(LayerMask layers) {
    const std::uint32_t below = ~kDigestMark;
    return kDigestMark | ((layers.bits & kDigestMark) != 0 ? below : layers.bits & below);
}

struct ProxyDigest {
    int group = -1;
    int mask = -1;
};

ProxyDigest digestOf(const BodyRecord& body) {
    if (body.kind == BodyKind::Dynamic)
        return {};
    return {std::bit_cast<int>(digestOf(body.layers.solids)),
            std::bit_cast<int>(digestOf(body.layers.triggersMeet))};
}

// Whether two proxies' digests tell that the bodies' volumes cannot meet: neither one's
// triggers let the other's solids in, and neither falls (a falling body's digest lets in
// every solid). Necessary conditions of the pair filter's own, so a pair it turns away the
// filter would turn away too.
bool digestsPart(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    const auto groupA = std::bit_cast<std::uint32_t>(a.m_collisionFilterGroup);
    const auto groupB = std::bit_cast<std::uint32_t>(b.m_collisionFilterGroup);
    if ((groupA & groupB & kDigestMark) == 0)
        return false;
    const auto maskA = std::bit_cast<std::uint32_t>(a.m_collisionFilterMask);
    const auto maskB = std::bit_cast<std::uint32_t>(b.m_collisionFilterMask);
    return ((maskA & groupB) | (maskB & groupA) | kDigestMark) == kDigestMark;
}

VolumeLayers layersOf(const WorldState& state, const BodyRecord& body) {
    VolumeLayers layers;
    for (const std::uint32_t v : body.volumes) {
        if (!state.isActive(v))
            continue;
        const VolumeRecord& volume = state.volumes.at(v);
        LayerMask& own = volume.isTrigger ? layers.triggers : layers.solids;
        LayerMask& meet = volume.isTrigger ? layers.triggersMeet : layers.solidsMeet;
        own = own.with(volume.layer);
        meet = meet | volume.collidesWith;
    }
    return layers;
}

ObjectKind kindOf(const btCollisionObject& object) {
    return static_cast<ObjectKind>(object.getUserIndex2());
}

std::uint32_t slotOf(const btCollisionObject& object) {
    return static_cast<std::uint32_t>(object.getUserIndex());
}

// The step's contact pass over the broadphase pairs. A pair that is there only for the
// trigger reports, which test it after the step, gets no contact algorithm here.
void contactsOfPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                    const btDispatcherInfo& info) {
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const auto* state = static_cast<const WorldState*>(a.getUserPointer());
    if (state == nullptr || !bodiesMayTouch(*state, slotOf(a), slotOf(b)))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    if (digestsPart(*proxy0, *proxy1))
        return false;
    const auto& a = *static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (kindOf(a) != ObjectKind::Body || kindOf(b) != ObjectKind::Body)
        return false;
    // Two static bodies can neither touch nor report each other. Decided here from the
    // objects alone: a static body moved by its owner (an agent's root) re-enters the tree
    // among the level's pieces, and this spares each of those pairs the look into the records.
    if (a.isStaticObject() && b.isStaticObject())
        return false;
    const std::uint32_t ia = slotOf(a);
    const std::uint32_t ib = slotOf(b);
    // The layers of the two bodies turn away most pairs (an agent and a wall piece) before
    // their volumes are looked at.
    const VolumeLayers& la = state->bodies.at(ia).layers;
    const VolumeLayers& lb = state->bodies.at(ib).layers;
    return (mayMeet(la.solids, la.solidsMeet, lb.solids, lb.solidsMeet) &&
            bodiesMayTouch(*state, ia, ib)) ||
           (mayMeet(la.triggers, la.triggersMeet, lb.solids, lb.solidsMeet) &&
            reportsOn(*state, ia, ib)) ||
           (mayMeet(lb.triggers, lb.triggersMeet, la.solids, la.solidsMeet) &&
            reportsOn(*state, ib, ia));
}

void MovingIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    int index = 0;
    for (int i = 0; i < moving.size(); ++i) {
        btRigidBody& body = *moving[i];
        if (!body.isStaticOrKinematicObject())
            body.setIslandTag(index++);
        body.setCompanionId(-1);
        body.setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void MovingIslands::storeIslandActivationState(btCollisionWorld*) {
    int index = 0;
    for (int i = 0; i < moving.size(); ++i) {
        btRigidBody& body = *moving[i];
        if (body.isStaticOrKinematicObject()) {
            body.setIslandTag(-1);
            body.setCompanionId(-2);
            continue;
        }
        body.setIslandTag(getUnionFind().find(index));
        // Bullet finds an island's bodies by their place in the world's object array.
        getUnionFind().getElement(index).m_sz = body.getWorldArrayIndex();
        body.setCompanionId(-1);
        ++index;
    }
}

SteppedWorld::SteppedWorld(WorldState& owner, btDispatcher* dispatcher,
                           btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                           btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), state(owner) {
    // Ours replaces the one Bullet made; it is a member, so Bullet must not free it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = &islands;
    m_ownsIslandManager = false;
}

SteppedWorld::~SteppedWorld() = default;

void SteppedWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!body.isKinematicObject() || body.getActivationState() == ISLAND_SLEEPING)
            continue;
        // What Bullet's own save does, but for the velocity: the step's poses are kept to
        // derive it from should anything read it.
        state.bodyOf(body).velocity = {body.getInterpolationWorldTransform(), timeStep, true};
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
}

void SteppedWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!body.isActive())
            continue;
        if (!body.isKinematicObject()) {
            updateSingleAabb(&body);
            continue;
        }
        // A kinematic body moved since the last step has the box of its pose already; set
        // again, the same box would change nothing in the broadphase.
        BodyRecord& record = state.bodyOf(body);
        if (record.boxStep != state.steps)
            state.updateBroadphaseBox(record);
    }
}

void SteppedWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    state.settleSolverVelocities();
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

WorldState::WorldState() {
    gCompoundChildShapePairCallback = childShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = childShapesMayTouch;
    pairFilter.state = this;
    dispatcher.setNearCallback(contactsOfPair);
    // A moving object's broadphase box reaches ahead of it in the direction it moves, so an
    // agent walking at running speed finds its new neighbours every few steps instead of
    // every step; pairs are candidates only, the exact tests decide.
    broadphase.setVelocityPrediction(kBroadphaseLookAhead);
    // Bullet re-inserts a share of the objects that keep still every step to polish their
    // tree: for the ten thousand pieces of a level, a hundred re-insertions a step that
    // queries do not measurably gain from. One a step remains.
    broadphase.m_fupdates = 0;
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    world.setGravity(btVector3(0, kDefaultGravity, 0));
    // Bounding boxes are refreshed where objects move (steps move only awake bodies, owners
    // move the rest through setOwnerTransform), so a step does not touch every static wall.
    // SteppedWorld relies on this.
    world.setForceUpdateAllAabbs(false);
}

WorldState::~WorldState() {
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) {
        world.removeConstraint(world.getConstraint(i));
    }
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i)
        world.removeCollisionObject(objects[i]);
}

bool WorldState::isActive(std::uint32_t volume) const {
    if (!volumes.isAlive(volume))
        return false;
    const VolumeRecord& record = volumes.at(volume);
    return record.enabled && bodies.at(record.body).enabled;
}

bool WorldState::layersMeet(std::uint32_t a, std::uint32_t b) const {
    const VolumeRecord& va = volumes.at(a);
    const VolumeRecord& vb = volumes.at(b);
    return va.collidesWith.contains(vb.layer) && vb.collidesWith.contains(va.layer);
}

btTransform WorldState::volumeTransform(std::uint32_t volume) const {
    const VolumeRecord& record = volumes.at(volume);
    return ownerTransform(bodies.at(record.body)) * record.offset;
}

std::int64_t WorldState::volumeOfShape(const btCollisionShape* shape) const {
    if (shape->getUserPointer() != this || shape->getUserIndex() < 0)
        return -1;
    return shape->getUserIndex();
}

BodyRecord& WorldState::bodyOf(const btCollisionObject& object) {
    return bodies.at(slotOf(object));
}

void WorldState::settleVelocity(BodyRecord& body) {
    DeferredVelocity& deferred = body.velocity;
    if (!deferred.pending)
        return;
    deferred.pending = false;
    // Bullet's own save on the step's poses, so that the velocity is the very one an
    // undeferred step gives; then the body is put back as it stands now.
    btRigidBody& rb = rigid(body);
    const btTransform now = rb.getWorldTransform();
    const btTransform interpolation = rb.getInterpolationWorldTransform();
    rb.setInterpolationWorldTransform(deferred.from);
    rb.setWorldTransform(interpolation);
    rb.saveKinematicState(deferred.seconds);
    rb.setWorldTransform(now);
    rb.setInterpolationWorldTransform(interpolation);
}

void WorldState::settleSolverVelocities() {
    const auto settle = [&](const btCollisionObject* object) {
        if (object != nullptr && object->isKinematicObject() &&
            kindOf(*object) == ObjectKind::Body)
            settleVelocity(bodyOf(*object));
    };
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        settle(manifold->getBody0());
        settle(manifold->getBody1());
    }
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        const btTypedConstraint* joint = world.getConstraint(i);
        settle(&joint->getRigidBodyA());
        settle(&joint->getRigidBodyB());
    }
}

btTransform WorldState::ownerTransform(const BodyRecord& body) const {
    return rigid(body).getWorldTransform() * body.principalInverse;
}

void WorldState::setOwnerTransform(std::uint32_t body, const btTransform& owner) {
    place(placingAt(body, owner));
}

// Flattened, as place is: Bullet's transform products and the box are small calls otherwise,
// and a crowd's agents are placed a thousand times a step.
[[gnu::flatten]] BodyPlacing WorldState::placingAt(std::uint32_t bodyIndex,
                                                   const btTransform& owner) const {
    const BodyRecord& body = bodies.at(bodyIndex);
    BodyPlacing placing{bodyIndex, owner, owner * body.principal};
    placing.direct = directBox(body, placing.placed, placing.low, placing.high);
    return placing;
}

[[gnu::flatten]] void WorldState::place(const BodyPlacing& placing) {
    BodyRecord& body = bodies.at(placing.body);
    btRigidBody& rb = rigid(body);
    rb.setWorldTransform(placing.placed);
    // A kinematic body keeps its previous pose as the interpolation start, from which Bullet
    // derives the velocity it pushes dynamic bodies with; anything else is teleported.
    if (body.kind != BodyKind::Kinematic)
        rb.setInterpolationWorldTransform(placing.placed);
    if (rb.getBroadphaseHandle() != nullptr) {
        setBroadphaseBox(body, placing.direct, placing.low, placing.high);
        // Woken, a moving body finds its contacts again. A static body is left asleep: its
        // bounds are current, and awake Bullet would only recompute them every step.
        if (body.kind != BodyKind::Static)
            rb.activate(true);
    }
    moveTriggers(body, placing.owner);
}

bool WorldState::directBox(const BodyRecord& body, const btTransform& placed, btVector3& low,
                           btVector3& high) const {
    // A falling body's box spans its motion over the step: Bullet's own path. A kinematic one
    // gets the box that path would give it, worked out in the same operations; a static body
    // a box of the same extent (the compound's bounds turned with it, widened by the contact
    // threshold) from the kept bounds.
    if (body.kind == BodyKind::Dynamic || !body.hasBounds)
        return false;
    if (body.kind == BodyKind::Kinematic) {
        compoundBox(body, placed, low, high);
        // Bullet takes a moving object this large for a fault and stops simulating it.
        return (high - low).length2() < kLargestMovingBox;
    }
    const btMatrix3x3 turned = placed.getBasis().absolute();
    const btVector3 centre = placed(body.boundsCentre);
    const btVector3 reach = body.boundsHalfSize.dot3(turned[0], turned[1], turned[2]) +
                            btVector3(gContactBreakingThreshold, gContactBreakingThreshold,
                                      gContactBreakingThreshold);
    low = centre - reach;
    high = centre + reach;
    return true;
}

void WorldState::updateBroadphaseBox(BodyRecord& body) {
    btVector3 low, high;
    const bool direct = directBox(body, rigid(body).getWorldTransform(), low, high);
    setBroadphaseBox(body, direct, low, high);
}

void WorldState::setBroadphaseBox(BodyRecord& body, bool direct, const btVector3& low,
                                  const btVector3& high) {
    btRigidBody& rb = rigid(body);
    if (direct)
        broadphase.setAabb(rb.getBroadphaseHandle(), low, high, &dispatcher);
    else
        world.updateSingleAabb(&rb);
    if (body.kind != BodyKind::Static || !body.hasBounds)
        body.boxStep = steps;
}

void WorldState::expectSearch(const BodyPlacing& placing) {
    const auto* proxy =
        static_cast<const btDbvtProxy*>(rigid(bodies.at(placing.body)).getBroadphaseHandle());
    if (proxy != nullptr && placing.direct)
        searchPrefetch.expect(broadphase, *proxy, placing.low, placing.high);
}

void WorldState::rebuildBody(std::uint32_t bodyIndex) {
    BodyRecord& body = bodies.at(bodyIndex);
    const btTransform owner = ownerTransform(body);
    BodyCompound& compound = *body.compound;
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }

    // Centre of mass and inertia from the weighted solid volumes; meshes weigh nothing.
    btCompoundShape weighted(false);
    std::vector<btScalar> masses;
    for (const std::uint32_t v : body.volumes) {
        const VolumeRecord& volume = volumes.at(v);
        if (volume.isTrigger || volume.massWeight <= 0.0f)
            continue;
        weighted.addChildShape(volume.offset, volume.shape.get());
        masses.push_back(volume.massWeight);
    }
    btVector3 inertia(1, 1, 1);
    const btTransform oldPrincipal = body.principal;
    body.principal = btTransform::getIdentity();
    if (!masses.empty()) {
        btScalar total = 0;
        for (const btScalar m : masses)
            total += m;
        weighted.calculatePrincipalAxisTransform(masses.data(), body.principal, inertia);
        inertia *= body.mass / total;
    } else {
        inertia *= body.mass * kFallbackInertiaPerKg;
    }

    body.principalInverse = body.principal.inverse();
    const btTransform& toCentre = body.principalInverse;
    for (const std::uint32_t v : body.volumes) {
        const VolumeRecord& volume = volumes.at(v);
        if (!volume.isTrigger)
            compound.addChildShape(toCentre * volume.offset, volume.shape.get());
    }
    // Measured before the reach box joins: continuous collision is for the solids.
    btVector3 low, high;
    compound.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    const btScalar thinnest = compound.getNumChildShapes() > 0 ? size[size.minAxis()] : 0;
    addReach(body, toCentre);
    body.hasBounds = compound.getNumChildShapes() > 0;
    if (body.hasBounds) {
        compound.getAabb(btTransform::getIdentity(), low, high);
        body.boundsCentre = (low + high) * 0.5f;
        body.boundsHalfSize = (high - low) * 0.5f;
        keepCompoundBox(body);
    }
    body.inertia = inertia;
    const btTransform shift = body.principalInverse * oldPrincipal;
    for (const std::uint32_t j : body.joints) {
        JointRecord& joint = joints.at(j);
        const bool sideA = joint.bodyA == bodyIndex;
        if (joint.kind == JointKind::Hinge) {
            shiftFrames<btHingeConstraint>(*joint.constraint, sideA, shift);
        } else {
            shiftFrames<btConeTwistConstraint>(*joint.constraint, sideA, shift);
        }
    }
    btRigidBody& rb = rigid(body);
    rb.setCollisionShape(&compound);
    // Continuous collision for bodies that move more than half their thinnest size per step.
    rb.setCcdMotionThreshold(thinnest * 0.5f);
    rb.setCcdSweptSphereRadius(thinnest * 0.4f);
    setOwnerTransform(bodyIndex, owner);
    refreshMembership(bodyIndex);
}

bool WorldState::needsWorld(std::uint32_t bodyIndex) const {
    const BodyRecord& body = bodies.at(bodyIndex);
    if (!body.enabled)
        return false;
    if (body.kind == BodyKind::Dynamic)
        return true;
    for (const std::uint32_t v : body.volumes) {
        if (volumes.at(v).enabled)
            return true;
    }
    for (const std::uint32_t j : body.joints) {
        const JointRecord& joint = joints.at(j);
        const BodyRecord& partner = bodies.at(joint.bodyA == bodyIndex ? joint.bodyB : joint.bodyA);
        if (partner.enabled && partner.kind == BodyKind::Dynamic)
            return true;
    }
    return false;
}

bool WorldState::inWorld(std::uint32_t bodyIndex) const {
    return rigid(bodies.at(bodyIndex)).getBroadphaseHandle() != nullptr;
}

void WorldState::addReach(BodyRecord& body, const btTransform& toCentre) {
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    body.triggers.clear();
    for (const std::uint32_t v : body.volumes) {
        const VolumeRecord& volume = volumes.at(v);
        if (!volume.isTrigger)
            continue;
        btVector3 volumeLow, volumeHigh;
        volume.shape->getAabb(toCentre * volume.offset, volumeLow, volumeHigh);
        low.setMin(volumeLow);
        high.setMax(volumeHigh);
        body.triggers.push_back({volume.triggerObject.get(), volume.offset});
    }
    // Replaced after the compound let go of the old one (its children were removed).
    body.reach.reset();
    if (body.triggers.empty())
        return;
    body.reach = std::make_unique<btBoxShape>((high - low) * 0.5f);
    body.reach->setMargin(0);
    body.reach->setUserPointer(this);
    body.reach->setUserIndex(kReachShape);
    body.compound->addChildShape(btTransform(btQuaternion::getIdentity(), (high + low) * 0.5f),
                                 body.reach.get());
}

void WorldState::refreshMembership(std::uint32_t bodyIndex) {
    placeInWorld(bodyIndex);
    // A partner is needed in the world while it holds a falling body, so its need may have
    // changed with this body's kind or switch; it depends on no one else's.
    for (const std::uint32_t j : bodies.at(bodyIndex).joints) {
        const JointRecord& joint = joints.at(j);
        const std::uint32_t partner = joint.bodyA == bodyIndex ? joint.bodyB : joint.bodyA;
        if (inWorld(partner) != needsWorld(partner))
            placeInWorld(partner);
    }
}

void WorldState::placeInWorld(std::uint32_t bodyIndex) {
    BodyRecord& body = bodies.at(bodyIndex);
    btRigidBody& rb = rigid(body);
    // A kinematic body turned dynamic sets off with the velocity it had.
    settleVelocity(body);
    // Every change of a volume's switch, layer or mask, or of the body's, comes through here.
    body.layers = layersOf(*this, body);
    for (const std::uint32_t j : body.joints) {
        JointRecord& joint = joints.at(j);
        if (joint.inWorld)
            world.removeConstraint(joint.constraint.get());
        joint.inWorld = false;
    }
    if (rb.getBroadphaseHandle() != nullptr) {
        wakeTouching(&rb);
        world.removeRigidBody(&rb);
    }
    if (!needsWorld(bodyIndex))
        return;

    const int motionFlags =
        btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kind == BodyKind::Dynamic) {
        rb.setMassProps(body.mass, body.inertia);
        rb.setCollisionFlags(rb.getCollisionFlags() & ~motionFlags);
        rb.setAngularFactor(body.lockRotation ? 0 : 1);
        if (body.lockRotation)
            rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Zero inverse inertia too: Bullet would otherwise let a joint turn this body inside
        // the solver although it never moves it, which softens every joint limit against it.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags((rb.getCollisionFlags() & ~motionFlags) |
                             (body.kind == BodyKind::Kinematic
                                  ? btCollisionObject::CF_KINEMATIC_OBJECT
                                  : btCollisionObject::CF_STATIC_OBJECT));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    rb.updateInertiaTensor();
    if (body.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(world.getGravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    // Outside every island, as Bullet expects of static and kinematic bodies (one that was
    // dynamic before still carries its old tag); MovingIslands tags only the moving ones.
    rb.setIslandTag(-1);
    rb.setCompanionId(-2);
    const ProxyDigest digest = digestOf(body);
    world.addRigidBody(&rb, digest.group, digest.mask);
    // Bullet enters a body with its bare box; the step widens it by the contact threshold.
    body.boxStep = 0;
    rb.forceActivationState(body.kind == BodyKind::Dynamic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    if (body.kind == BodyKind::Static)
        rb.forceActivationState(ISLAND_SLEEPING);

    moveTriggers(bodyIndex);
    for (const std::uint32_t j : body.joints) {
        JointRecord& joint = joints.at(j);
        if (inWorld(joint.bodyA) && inWorld(joint.bodyB)) {
            world.addConstraint(joint.constraint.get(), !joint.connectedCollide);
            joint.inWorld = true;
        }
    }
}

void WorldState::moveTriggers(std::uint32_t bodyIndex) {
    BodyRecord& body = bodies.at(bodyIndex);
    if (!body.triggers.empty())
        moveTriggers(body, ownerTransform(body));
}

void WorldState::moveTriggers(BodyRecord& body, const btTransform& owner) {
    if (body.triggers.empty())
        return;
    body.triggerOwner = owner;
    body.triggersPlaced = false;
}

btCollisionObject& WorldState::placedTrigger(std::uint32_t volume) {
    const VolumeRecord& record = volumes.at(volume);
    BodyRecord& body = bodies.at(record.body);
    if (!body.triggersPlaced) {
        for (const TriggerFollower& trigger : body.triggers)
            trigger.probe->setWorldTransform(body.triggerOwner * trigger.offset);
        body.triggersPlaced = true;
    }
    return *record.triggerObject;
}

void WorldState::wakeTouching(btCollisionObject* object) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = manifold->getBody0() == object   ? manifold->getBody1()
                                         : manifold->getBody1() == object ? manifold->getBody0()
                                                                          : nullptr;
        if (other != nullptr)
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void WorldState::removeJointNow(std::uint32_t jointIndex) {
    JointRecord& joint = joints.at(jointIndex);
    if (joint.inWorld)
        world.removeConstraint(joint.constraint.get());
    for (const std::uint32_t b : {joint.bodyA, joint.bodyB}) {
        std::vector<std::uint32_t>& list = bodies.at(b).joints;
        list.erase(std::remove(list.begin(), list.end(), jointIndex), list.end());
        rigid(bodies.at(b)).activate(true);
    }
    joints.remove(jointIndex);
}

void WorldState::removeVolumeNow(std::uint32_t volumeIndex) {
    VolumeRecord& volume = volumes.at(volumeIndex);
    const std::uint32_t bodyIndex = volume.body;
    std::vector<std::uint32_t>& list = bodies.at(bodyIndex).volumes;
    list.erase(std::remove(list.begin(), list.end(), volumeIndex), list.end());
    rebuildBody(bodyIndex);
    volumes.remove(volumeIndex);
}

void WorldState::removeBodyNow(std::uint32_t bodyIndex) {
    BodyRecord& body = bodies.at(bodyIndex);
    for (const std::uint32_t j : std::vector<std::uint32_t>(body.joints))
        removeJointNow(j);
    btRigidBody& rb = rigid(body);
    if (rb.getBroadphaseHandle() != nullptr) {
        wakeTouching(&rb);
        world.removeRigidBody(&rb);
    }
    for (const std::uint32_t v : body.volumes)
        volumes.remove(v);
    bodies.remove(bodyIndex);
}

void keepCompoundBox(BodyRecord& body) {
    // As btCompoundShape::getAabb works them out from the compound's local box.
    const BodyCompound& compound = *body.compound;
    body.boxHalfExtents = btScalar(0.5) * (compound.localHigh() - compound.localLow());
    body.boxCentre = btScalar(0.5) * (compound.localHigh() + compound.localLow());
    const btScalar margin = compound.getMargin();
    body.boxHalfExtents += btVector3(margin, margin, margin);
}

void compoundBox(const BodyRecord& body, const btTransform& placed, btVector3& low,
                 btVector3& high) {
    // btCompoundShape::getAabb, then btCollisionWorld::updateSingleAabb's widening.
    const btMatrix3x3 turned = placed.getBasis().absolute();
    const btVector3 centre = placed(body.boxCentre);
    const btVector3 extent = body.boxHalfExtents.dot3(turned[0], turned[1], turned[2]);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    low = centre - extent;
    high = centre + extent;
    low -= threshold;
    high += threshold;
}

std::int64_t volumeOfWrapper(const WorldState& state, const btCollisionObjectWrapper* wrapper) {
    for (; wrapper != nullptr; wrapper = wrapper->m_parent) {
        const std::int64_t volume = state.volumeOfShape(wrapper->getCollisionShape());
        if (volume >= 0)
            return volume;
    }
    return -1;
}

}  // namespace engine::physics_detail
