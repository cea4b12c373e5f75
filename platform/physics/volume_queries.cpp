#include "platform/physics/volume_queries.h"

#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <optional>
#include <utility>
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

CastHit castHit(std::uint32_t volume, btScalar fraction, const btVector3& point,
                const btVector3& normal) {
    const btScalar length = normal.length();
    return {volume, point, length > 0 ? normal / length : btVector3(0, 0, 0), fraction};
}

void keepNearer(std::optional<CastHit>& best, std::uint32_t volume, btScalar fraction,
                const btVector3& point, const btVector3& normal) {
    if (best && fraction >= best->fraction)
        return;
    best = castHit(volume, fraction, point, normal);
}

/// How far a volume's box is widened before a line, a sweep or a probe is tested against it
/// (unit: m). Bullet's ray test against a convex shape stops within 1 cm of its surface (its
/// search ends once the squared gap is below 1e-4), so a hit may lie that far in front of the
/// shape's box; its sweeps and contact tests stop closer still.
constexpr btScalar kBoxSlack = 0.05f;

const btVector3 kSlack(kBoxSlack, kBoxSlack, kBoxSlack);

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

/// How deep inside a capsule a line must start for the capsule to be passed over (unit: m):
/// Bullet's ray test never hits a capsule from within, and this keeps the question clear of
/// rounding at its surface.
constexpr btScalar kInsideDepth = 0.001f;

// A capsule or a sphere (one without an axis): the points within `radius` of an axis segment
// that runs `half` each way along the `up` axis of its own frame.
struct Rounded {
    int up = 1;
    btScalar half = 0;
    btScalar radius = 0;
};

std::optional<Rounded> roundedOf(const btCollisionShape& shape) {
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return Rounded{capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius()};
    }
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return Rounded{1, 0, static_cast<const btSphereShape&>(shape).getRadius()};
    return std::nullopt;
}

// The point of the axis nearest to `local` (in the shape's own frame).
btVector3 nearestOnAxis(const Rounded& shape, const btVector3& local) {
    btVector3 onAxis(0, 0, 0);
    onAxis[shape.up] = btClamped(local[shape.up], -shape.half, shape.half);
    return onAxis;
}

// Whether `local` (in the shape's own frame) lies inside it, at least kInsideDepth from its
// surface.
bool deepInside(const Rounded& shape, const btVector3& local) {
    const btScalar reach = shape.radius - kInsideDepth;
    return reach > 0 && (local - nearestOnAxis(shape, local)).length2() < reach * reach;
}

// The squared distance between the segment `a` to `b` and the shape's axis (all in the shape's
// own frame): the nearest points of two segments, the second one upright.
btScalar squaredDistanceToAxis(const Rounded& shape, const btVector3& a, const btVector3& b) {
    const int up = shape.up;
    const btVector3 along = b - a;
    const btScalar length2 = along.length2();
    // On the axis, from its lower end p as t (0..2 × half) grows: the point a + s × along
    // nearest to the axis line, then the axis point nearest to that, then again the segment's.
    const btScalar alongUp = along[up];
    btScalar s = 0;
    const btScalar across = length2 - alongUp * alongUp;  // |along|² × sin² of their angle
    if (across > 0)
        s = btClamped(-(a.dot(along) - a[up] * alongUp) / across, btScalar(0), btScalar(1));
    const btScalar t = btClamped(a[up] + shape.half + s * alongUp, btScalar(0), 2 * shape.half);
    if (length2 > 0) {
        btVector3 axisPoint(0, 0, 0);
        axisPoint[up] = t - shape.half;
        s = btClamped((axisPoint - a).dot(along) / length2, btScalar(0), btScalar(1));
    }
    const btVector3 onSegment = a + along * s;
    return (onSegment - nearestOnAxis(shape, onSegment)).length2();
}

// Whether the segment `a` to `b` (in the shape's own frame) passes the shape by more than
// kBoxSlack, so that Bullet's exact test, which stops within 1 cm of the surface, finds
// nothing.
bool passesWide(const Rounded& shape, const btVector3& a, const btVector3& b) {
    const btScalar reach = shape.radius + kBoxSlack;
    return squaredDistanceToAxis(shape, a, b) > reach * reach;
}

// Whether an exact test of the line against the shape placed at `placed` would find nothing:
// the line passes a capsule or a sphere by, or starts deep inside a capsule.
bool surelyMissed(const btCollisionShape& shape, const btTransform& placed, const btVector3& from,
                  const btVector3& to) {
    const auto rounded = roundedOf(shape);
    if (!rounded)
        return false;
    const btVector3 start = placed.invXform(from);
    // Crowded figures stand inside one another, and a line cast from one of them starts
    // inside all those capsules; Bullet's test never hits a capsule from within.
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE && deepInside(*rounded, start))
        return true;
    return passesWide(*rounded, start, placed.invXform(to));
}

/// How much wider than kBoxSlack a body's broadphase box is taken when it stands for the
/// boxes of its volumes (unit: m): the box is worked out from the body's bounds by other
/// roundings than each volume's own, so it may fall short of one by a rounding error.
constexpr btScalar kBodyBoxSlack = 2 * kBoxSlack;

const btVector3 kBodySlack(kBodyBoxSlack, kBodyBoxSlack, kBodyBoxSlack);

// Bullet asks needsCollision of every object whose bounds the line crosses, in the order of
// its tree; answering false keeps Bullet from testing the object as a whole. A line through a
// crowd crosses the bounds of many bodies, so the collector only notes where the line enters
// each body's broadphase box, which holds the boxes of its volumes, and looks at the volumes
// of a body only once no hit found so far lies nearer than that: of a line from the middle of
// a crowd, most bodies are never looked at. The volumes are tested exactly where the line
// enters their own boxes before the nearest hit. Of hits equally near, the one whose box the
// line entered first counts, then the one of the body Bullet's tree handed over first.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    struct ReachedBody {
        btCollisionObject* object;
        /// Where the line enters the body's box: at most where it enters a volume's.
        btScalar entry;
        std::uint32_t order;  ///< of the body in the tree walk
    };

    // What decides between two hits: the nearer, then the one whose box the line entered
    // first, then the earlier in the tree walk and in the body's list of volumes.
    struct HitRank {
        btScalar fraction;
        btScalar entry;
        std::uint32_t order;
        std::size_t volumeIndex;
        auto operator<=>(const HitRank&) const = default;
    };

    RayCollector(const WorldState& s, const btVector3& a, const btVector3& b, const VolumeRules& r)
        : state(s),
          from(btQuaternion::getIdentity(), a),
          to(btQuaternion::getIdentity(), b),
          rules(r) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex2() != static_cast<int>(ObjectKind::Body))
            return false;
        const auto order = static_cast<std::uint32_t>(reached.size());
        // Static and kinematic bodies get their boxes whenever they are placed; a falling
        // body's box is the one of the step's start, so it may lag behind its volumes.
        if (!object->isStaticOrKinematicObject()) {
            reached.push_back({object, 0, order});
        } else if (const auto entry = entryFraction(from.getOrigin(), to.getOrigin(),
                                                    proxy->m_aabbMin - kBodySlack,
                                                    proxy->m_aabbMax + kBodySlack)) {
            reached.push_back({object, *entry, order});
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }

    std::optional<CastHit> nearestHit() {
        // Which of hits equally near counts is settled by their ranks, not by this order.
        std::sort(reached.begin(), reached.end(),
                  [](const ReachedBody& a, const ReachedBody& b) { return a.entry < b.entry; });
        for (const ReachedBody& body : reached) {
            if (best && body.entry > best->fraction)
                break;
            testVolumesOf(body);
        }
        return best;
    }

    void testVolumesOf(const ReachedBody& reachedBody) {
        const BodyRecord& body =
            state.bodies.at(static_cast<std::uint32_t>(reachedBody.object->getUserIndex()));
        for (std::size_t index = 0; index < body.volumes.size(); ++index) {
            const std::uint32_t volume = body.volumes[index];
            if (!passes(state, volume, rules))
                continue;
            const btTransform placed = state.volumeTransform(volume);
            const btCollisionShape& shape = *state.volumes.at(volume).shape;
            // A line through a crowd passes most figures by, or starts inside them.
            if (surelyMissed(shape, placed, from.getOrigin(), to.getOrigin()))
                continue;
            btVector3 boxMin;
            btVector3 boxMax;
            shape.getAabb(placed, boxMin, boxMax);
            const auto entry =
                entryFraction(from.getOrigin(), to.getOrigin(), boxMin - kSlack, boxMax + kSlack);
            // A hit lies no nearer than where the line enters the volume's box.
            if (!entry || (best && *entry > best->fraction))
                continue;
            btCollisionWorld::ClosestRayResultCallback single(from.getOrigin(), to.getOrigin());
            btCollisionWorld::rayTestSingle(from, to, reachedBody.object, &shape, placed, single);
            if (!single.hasHit())
                continue;
            const HitRank rank{single.m_closestHitFraction, *entry, reachedBody.order, index};
            if (best && !(rank < bestRank))
                continue;
            best = castHit(volume, single.m_closestHitFraction, single.m_hitPointWorld,
                           single.m_hitNormalWorld);
            bestRank = rank;
        }
    }

    const WorldState& state;
    btTransform from;
    btTransform to;
    const VolumeRules& rules;
    mutable std::vector<ReachedBody> reached;
    std::optional<CastHit> best;
    HitRank bestRank{};
};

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

std::optional<CastHit> castRay(const WorldState& state, const btVector3& from, const btVector3& to,
                               const VolumeRules& rules) {
    RayCollector collector(state, from, to, rules);
    state.world.rayTest(from, to, collector);
    return collector.nearestHit();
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
