#include "platform/physics/volume_queries.h"

#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/physics/physics_layers.h"

namespace engine::physics_detail {
namespace {

// Calls `visit(volume)` for each volume, solid or trigger, of a body that a Bullet object in
// the world stands for.
template <typename Visit>
void forEachVolume(const WorldState& state, const btCollisionObject& object, Visit&& visit) {
    if (object.getUserIndex2() != static_cast<int>(ObjectKind::Body))
        return;
    for (const std::uint32_t v :
         state.bodies.at(static_cast<std::uint32_t>(object.getUserIndex())).volumes)
        visit(v);
}

void keepNearer(std::optional<CastHit>& best, std::uint32_t volume, btScalar fraction,
                const btVector3& point, const btVector3& normal) {
    if (best && fraction >= best->fraction)
        return;
    best = castHit(volume, fraction, point, normal);
}

// Whether two boxes, one of them widened by kBoxSlack, overlap: when they do not, Bullet's
// exact tests find nothing between what they hold.
bool boxesMeet(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin,
               const btVector3& bMax) {
    return TestAabbAgainstAabb2(aMin - kSlack, aMax + kSlack, bMin, bMax);
}

bool boxesMeet(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 aMin, aMax, bMin, bMax;
    a.getCollisionShape()->getAabb(a.getWorldTransform(), aMin, aMax);
    b.getCollisionShape()->getAabb(b.getWorldTransform(), bMin, bMax);
    return boxesMeet(aMin, aMax, bMin, bMax);
}

// Bullet hands over each body whose bounds the sweep crosses, its reach box included; each
// volume of it is swept against exactly only where its own box meets the swept shape's.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const WorldState& s, const btConvexShape& c, const btTransform& a,
                   const btTransform& b, const VolumeRules& r)
        : state(s), shape(c), from(a), to(b), rules(r) {
        // The box Bullet sweeps through the broadphase: the shape's, turning as it goes, moved
        // along the line between the two origins.
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
        btTransform turned = btTransform::getIdentity();
        turned.setRotation(from.getRotation());
        shape.calculateTemporalAabb(turned, btVector3(0, 0, 0), angular, 1, sweptMin, sweptMax);
        btVector3 low = from.getOrigin();
        btVector3 high = low;
        low.setMin(to.getOrigin());
        high.setMax(to.getOrigin());
        sweptMin += low;
        sweptMax += high;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        forEachVolume(state, *object, [&](std::uint32_t volume) {
            if (!passes(state, volume, rules))
                return;
            const btCollisionShape& target = *state.volumes.at(volume).shape;
            const btTransform placed = state.volumeTransform(volume);
            btVector3 boxMin, boxMax;
            target.getAabb(placed, boxMin, boxMax);
            if (!boxesMeet(sweptMin, sweptMax, boxMin, boxMax))
                return;
            btCollisionWorld::ClosestConvexResultCallback single(from.getOrigin(), to.getOrigin());
            btCollisionWorld::objectQuerySingle(&shape, from, to, object, &target, placed, single,
                                                0);
            if (!single.hasHit())
                return;
            keepNearer(best, volume, single.m_closestHitFraction, single.m_hitPointWorld,
                       single.m_hitNormalWorld);
        });
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1; }

    const WorldState& state;
    const btConvexShape& shape;
    btTransform from;
    btTransform to;
    const VolumeRules& rules;
    btVector3 sweptMin;
    btVector3 sweptMax;
    mutable std::optional<CastHit> best;
};

// Reports each touching or penetrating point of a volume that passes the rules to `sink`
// as (volume, point on it, push-out direction, distance). Bullet tests a body's solid
// volumes, its compound; its trigger volumes, which are not in the world, are tested one by
// one through testTriggers() for the bodies noted in `withTriggers`.
template <typename Sink>
struct ContactCollector final : btCollisionWorld::ContactResultCallback {
    ContactCollector(WorldState& s, btCollisionObject& p, const VolumeRules& r, Sink k)
        : state(s), probe(p), rules(r), sink(k) {}

    // Objects none of whose volumes could count are not tested at all: a trigger zone on the
    // floor would otherwise run the exact test against the whole floor mesh every step.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return solidsMayCount(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    bool solidsMayCount(const btCollisionObject& object) const {
        if (&object == &probe)
            return false;
        bool solids = false;
        forEachVolume(state, object, [&](std::uint32_t volume) {
            if (!passes(state, volume, rules))
                return;
            if (!state.volumes.at(volume).isTrigger)
                solids = true;
            else if (withTriggers.empty() || withTriggers.back() != &object)
                withTriggers.push_back(&object);
        });
        return solids;
    }

    void testTriggers() {
        for (const btCollisionObject* body : withTriggers) {
            forEachVolume(state, *body, [&](std::uint32_t volume) {
                if (state.volumes.at(volume).isTrigger && passes(state, volume, rules))
                    state.world.contactPairTest(&probe, &state.placedTrigger(volume), *this);
            });
        }
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0)
            return 0;
        const bool probeIsA = a->getCollisionObject() == &probe;
        const std::int64_t volume = volumeOfWrapper(state, probeIsA ? b : a);
        if (volume < 0 || !passes(state, static_cast<std::uint32_t>(volume), rules))
            return 0;
        // The normal points from B toward A.
        const btVector3 pushOut = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        const btVector3& onVolume =
            probeIsA ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
        sink(static_cast<std::uint32_t>(volume), onVolume, pushOut, point.getDistance());
        return 0;
    }

    WorldState& state;
    btCollisionObject& probe;
    const VolumeRules& rules;
    Sink sink;
    mutable std::vector<const btCollisionObject*> withTriggers;
};

}  // namespace

bool passes(const WorldState& state, std::uint32_t volume, const VolumeRules& rules) {
    if (!state.isActive(volume))
        return false;
    const VolumeRecord& record = state.volumes.at(volume);
    if (!rules.layers.contains(record.layer))
        return false;
    if (rules.skipIgnoreRays && record.layer == PhysicsLayers::kIgnoreRaysLayer)
        return false;
    if (record.isTrigger ? !rules.hitTriggers : !rules.hitSolids)
        return false;
    if (rules.excludeBody >= 0 && record.body == rules.excludeBody)
        return false;
    if (rules.excludeVolume >= 0 && volume == rules.excludeVolume)
        return false;
    if (rules.meetVolume >= 0 &&
        !state.layersMeet(volume, static_cast<std::uint32_t>(rules.meetVolume))) {
        return false;
    }
    if (rules.onlyMovingBodies && state.bodies.at(record.body).kind == BodyKind::Static)
        return false;
    return true;
}

CastHit castHit(std::uint32_t volume, btScalar fraction, const btVector3& point,
                const btVector3& normal) {
    const btScalar length = normal.length();
    return {volume, point, length > 0 ? normal / length : btVector3(0, 0, 0), fraction};
}

std::optional<CastHit> castConvex(const WorldState& state, const btConvexShape& shape,
                                  const btTransform& from, const btTransform& to,
                                  const VolumeRules& rules) {
    SweepCollector collector(state, shape, from, to, rules);
    state.world.convexSweepTest(&shape, from, to, collector);
    return collector.best;
}

std::vector<Contact> contactsOf(WorldState& state, btCollisionObject& probe,
                                const VolumeRules& rules) {
    std::vector<Contact> contacts;
    ContactCollector collector(state, probe, rules,
                               [&](std::uint32_t volume, const btVector3& point,
                                   const btVector3& pushOut, btScalar distance) {
                                   contacts.push_back({volume, point, pushOut, distance});
                               });
    state.world.contactTest(&probe, collector);
    collector.testTriggers();
    return contacts;
}

void volumesTouching(WorldState& state, btCollisionObject& probe, btCollisionObject& other,
                     const VolumeRules& rules, std::vector<std::uint32_t>& found) {
    ContactCollector collector(state, probe, rules,
                               [&](std::uint32_t volume, const btVector3&, const btVector3&,
                                   btScalar) { found.push_back(volume); });
    if (collector.solidsMayCount(other) && boxesMeet(probe, other))
        state.world.contactPairTest(&probe, &other, collector);
    collector.testTriggers();
}

}  // namespace engine::physics_detail
