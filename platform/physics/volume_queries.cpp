#include "platform/physics/volume_queries.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/physics/physics_layers.h"

namespace engine::physics_detail {
namespace {

// Calls `visit(volume, worldTransform)` for each volume, solid or trigger, of a body that a
// Bullet object in the world stands for.
template <typename Visit>
void forEachVolume(const WorldState& state, const btCollisionObject& object, Visit&& visit) {
    if (object.getUserIndex2() != static_cast<int>(ObjectKind::Body))
        return;
    for (const std::uint32_t v :
         state.bodies.at(static_cast<std::uint32_t>(object.getUserIndex())).volumes)
        visit(v, state.volumeTransform(v));
}

void keepNearer(std::optional<CastHit>& best, std::uint32_t volume, btScalar fraction,
                const btVector3& point, const btVector3& normal) {
    if (best && fraction >= best->fraction)
        return;
    const btScalar length = normal.length();
    best = CastHit{volume, point, length > 0 ? normal / length : btVector3(0, 0, 0), fraction};
}

/// How far a volume's box is widened before a line is tested against it (unit: m): far more
/// than Bullet's ray tests ever place a hit off the volume's surface.
constexpr btScalar kBoxSlack = 0.01f;

// The fraction of the way from `from` to `to` at which the segment enters the box, 0 when it
// starts inside; none when it misses the box.
std::optional<btScalar> entryFraction(const btVector3& from, const btVector3& to,
                                      const btVector3& boxMin, const btVector3& boxMax) {
    btScalar enter = 0;
    btScalar leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar start = from[axis];
        const btScalar delta = to[axis] - start;
        if (delta == 0) {
            if (start < boxMin[axis] || start > boxMax[axis])
                return std::nullopt;
            continue;
        }
        btScalar near = (boxMin[axis] - start) / delta;
        btScalar far = (boxMax[axis] - start) / delta;
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave)
            return std::nullopt;
    }
    return enter;
}

// Bullet's per-object tests run inside needsCollision, which is asked for every object
// whose bounds the cast crosses; answering false keeps Bullet from testing the object as a
// whole.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const WorldState& s, const btVector3& a, const btVector3& b, const VolumeRules& r)
        : state(s),
          from(btQuaternion::getIdentity(), a),
          to(btQuaternion::getIdentity(), b),
          rules(r) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex2() != static_cast<int>(ObjectKind::Body))
            return false;
        const BodyRecord& body = state.bodies.at(static_cast<std::uint32_t>(object->getUserIndex()));
        for (const std::uint32_t volume : body.volumes) {
            if (passes(state, volume, rules))
                test(*object, volume);
        }
        return false;
    }
    // A line through a crowd crosses the bounds of many bodies: a volume whose own box the
    // line misses, or enters only beyond the nearest hit so far, cannot give a nearer hit and
    // is not tested exactly.
    void test(btCollisionObject& object, std::uint32_t volume) const {
        const btTransform placed = state.volumeTransform(volume);
        const btCollisionShape& shape = *state.volumes.at(volume).shape;
        btVector3 boxMin;
        btVector3 boxMax;
        shape.getAabb(placed, boxMin, boxMax);
        const btVector3 slack(kBoxSlack, kBoxSlack, kBoxSlack);
        const auto entry = entryFraction(from.getOrigin(), to.getOrigin(), boxMin - slack, boxMax + slack);
        if (!entry || (best && *entry > best->fraction))
            return;
        btCollisionWorld::ClosestRayResultCallback single(from.getOrigin(), to.getOrigin());
        btCollisionWorld::rayTestSingle(from, to, &object, &shape, placed, single);
        if (!single.hasHit())
            return;
        keepNearer(best, volume, single.m_closestHitFraction, single.m_hitPointWorld,
                   single.m_hitNormalWorld);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }

    const WorldState& state;
    btTransform from;
    btTransform to;
    const VolumeRules& rules;
    mutable std::optional<CastHit> best;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const WorldState& s, const btConvexShape& c, const btTransform& a,
                   const btTransform& b, const VolumeRules& r)
        : state(s), shape(c), from(a), to(b), rules(r) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        forEachVolume(state, *object, [&](std::uint32_t volume, const btTransform& placed) {
            if (!passes(state, volume, rules))
                return;
            btCollisionWorld::ClosestConvexResultCallback single(from.getOrigin(), to.getOrigin());
            btCollisionWorld::objectQuerySingle(
                &shape, from, to, object, state.volumes.at(volume).shape.get(), placed, single, 0);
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
        forEachVolume(state, object, [&](std::uint32_t volume, const btTransform&) {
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
            forEachVolume(state, *body, [&](std::uint32_t volume, const btTransform&) {
                VolumeRecord& record = state.volumes.at(volume);
                if (record.isTrigger && passes(state, volume, rules))
                    state.world.contactPairTest(&probe, record.triggerObject.get(), *this);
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

std::optional<CastHit> castRay(const WorldState& state, const btVector3& from, const btVector3& to,
                               const VolumeRules& rules) {
    RayCollector collector(state, from, to, rules);
    state.world.rayTest(from, to, collector);
    return collector.best;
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
    if (collector.solidsMayCount(other))
        state.world.contactPairTest(&probe, &other, collector);
    collector.testTriggers();
}

}  // namespace engine::physics_detail
