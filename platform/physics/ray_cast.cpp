// The nearest volume on a line (castRay of volume_queries.h).
//
// Bullet's own ray test hands every body whose broadphase box the line crosses to a callback
// and would test each body's compound as a whole. A line through a crowd crosses the boxes of
// many bodies, and an agent's box holds the reach of its trigger volumes, twice as wide as
// the agent. So the line walks Bullet's broadphase trees itself, the way Bullet's world does
// (the same bodies in the same order), and tests volumes nearest first, each from a bound no
// hit of it can lie before: where the line enters its box, or, for a capsule or a sphere,
// where it comes within kBoxSlack of the shape. Once an exact test has found a hit, whatever
// lies wholly beyond it is never tested.
//
// Of hits equally near, the one whose box the line entered first counts, then the one of the
// body Bullet's tree walk reaches first, then the earlier in its body's list of volumes.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/volume_queries.h"

namespace engine::physics_detail {
namespace {

// ---- Bullet's walk of its broadphase ---------------------------------------------------------

/// The line as btCollisionWorld::rayTest prepares it for the broadphase walk: the inverse of
/// its unit direction per axis (Bullet's huge number for an axis it does not move along), the
/// signs of those, and its length along that direction.
struct TreeRay {
    btVector3 from;
    btVector3 inverseDirection;
    unsigned int signs[3] = {0, 0, 0};
    btScalar lambdaMax = 0;
};

TreeRay treeRay(const btVector3& from, const btVector3& to) {
    TreeRay ray;
    ray.from = from;
    btVector3 direction = to - from;
    direction.normalize();
    for (int axis = 0; axis < 3; ++axis) {
        ray.inverseDirection[axis] = direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT)
                                                                    : btScalar(1) / direction[axis];
        ray.signs[axis] = ray.inverseDirection[axis] < btScalar(0);
    }
    ray.lambdaMax = direction.dot(to - from);
    return ray;
}

bool crosses(const btDbvtNode& node, const TreeRay& ray) {
    const btVector3 bounds[2] = {node.volume.Mins(), node.volume.Maxs()};
    btScalar entry = 1;
    return btRayAabb2(ray.from, ray.inverseDirection, ray.signs, bounds, entry, 0, ray.lambdaMax);
}

// Calls `visit(proxy)` for each leaf of `tree` whose box the ray crosses, as Bullet's ray walk
// does: by the same box test, depth first, the second child before the first. Both children
// are tested together, so that their boxes are fetched from memory side by side.
template <typename Visit>
void walkTree(const btDbvt& tree, const TreeRay& ray, std::vector<const btDbvtNode*>& stack,
              Visit&& visit) {
    if (tree.m_root == nullptr || !crosses(*tree.m_root, ray))
        return;
    // Nodes whose boxes the ray crosses, to be looked into.
    stack.assign(1, tree.m_root);
    do {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            visit(*static_cast<const btBroadphaseProxy*>(node->data));
            continue;
        }
        for (const btDbvtNode* child : node->childs) {
            if (!crosses(*child, ray))
                continue;
            // What is looked at next: the child's own children, or the body it stands for.
            if (child->isinternal()) {
                __builtin_prefetch(child->childs[0]);
                __builtin_prefetch(child->childs[1]);
            } else {
                __builtin_prefetch(child->data);
            }
            stack.push_back(child);
        }
    } while (!stack.empty());
}

// ---- Bounds of where a line can hit a volume -----------------------------------------------

/// How much wider than kBoxSlack a body's broadphase box is taken when it stands for the
/// boxes of its volumes (unit: m): the box is worked out from the body's bounds by other
/// roundings than each volume's own, so it may fall short of one by a rounding error.
constexpr btScalar kBodyBoxSlack = 2 * kBoxSlack;

const btVector3 kBodySlack(kBodyBoxSlack, kBodyBoxSlack, kBodyBoxSlack);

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

// Whether `local` (in the shape's own frame) lies inside it, at least kInsideDepth from its
// surface.
bool deepInside(const Rounded& shape, const btVector3& local) {
    const btScalar reach = shape.radius - kInsideDepth;
    btVector3 onAxis(0, 0, 0);
    onAxis[shape.up] = btClamped(local[shape.up], -shape.half, shape.half);
    return reach > 0 && (local - onAxis).length2() < reach * reach;
}

/// The part of the segment `a` + s × `along`, s in 0..1, inside a convex region, as the
/// fractions where it enters and leaves; empty if enter > leave.
struct Span {
    btScalar enter = 0;
    btScalar leave = 1;

    void clip(btScalar low, btScalar high) {
        enter = std::max(enter, low);
        leave = std::min(leave, high);
    }
    bool empty() const { return enter > leave; }
};

// Clips `span` to where q + s × d lies within `reach` of the origin, q and d being the parts
// of the segment's start and direction that count (all three axes for a ball, the two across
// an axis for a cylinder): a quadratic in s.
void clipToDisc(Span& span, btScalar q2, btScalar qd, btScalar d2, btScalar reach2) {
    if (d2 == 0) {
        if (q2 > reach2)
            span.clip(1, 0);
        return;
    }
    const btScalar discriminant = qd * qd - d2 * (q2 - reach2);
    if (discriminant < 0) {
        span.clip(1, 0);
        return;
    }
    const btScalar root = btSqrt(discriminant);
    span.clip((-qd - root) / d2, (-qd + root) / d2);
}

// Where the segment `a` to `b` (in the shape's own frame) first comes within kBoxSlack of the
// shape, as a fraction of the way; none if it never does. Bullet's exact test, which stops
// within 1 cm of the surface, can find a hit no nearer than that.
std::optional<btScalar> roundedEntry(const Rounded& shape, const btVector3& a, const btVector3& b) {
    const int up = shape.up;
    const int across1 = (up + 1) % 3;
    const int across2 = (up + 2) % 3;
    const btVector3 along = b - a;
    const btScalar reach = shape.radius + kBoxSlack;
    const btScalar reach2 = reach * reach;
    std::optional<btScalar> entry;
    const auto keep = [&](const Span& span) {
        if (!span.empty() && (!entry || span.enter < *entry))
            entry = span.enter;
    };
    // The side: across the axis within reach, and along it between the ends.
    Span side;
    clipToDisc(side, a[across1] * a[across1] + a[across2] * a[across2],
               a[across1] * along[across1] + a[across2] * along[across2],
               along[across1] * along[across1] + along[across2] * along[across2], reach2);
    if (along[up] == 0) {
        if (a[up] < -shape.half || a[up] > shape.half)
            side.clip(1, 0);
    } else {
        btScalar low = (-shape.half - a[up]) / along[up];
        btScalar high = (shape.half - a[up]) / along[up];
        if (low > high)
            std::swap(low, high);
        side.clip(low, high);
    }
    keep(side);
    // The two rounded ends.
    for (const btScalar end : {-shape.half, shape.half}) {
        btVector3 start = a;
        start[up] -= end;
        Span ball;
        clipToDisc(ball, start.length2(), start.dot(along), along.length2(), reach2);
        keep(ball);
    }
    return entry;
}

// ---- The search ------------------------------------------------------------------------------

struct RayCast {
    /// A body whose broadphase box the line crosses.
    struct ReachedBody {
        btCollisionObject* object;
        /// Where the line enters the body's box: at most where it enters a volume's.
        btScalar entry;
        std::uint32_t order;  ///< of the body in the tree walk
    };

    /// A volume to be tested exactly, and the nearest a hit of it can be.
    struct Candidate {
        btScalar bound;
        std::uint32_t volume;
        std::uint32_t order;
        std::uint32_t volumeIndex;  ///< in its body's list of volumes
        btCollisionObject* object;

        /// For a heap whose top is the nearest bound.
        static bool fartherBound(const Candidate& a, const Candidate& b) {
            return a.bound > b.bound;
        }
    };

    // What decides between two hits: the nearer, then the one whose box the line entered
    // first, then the earlier in the tree walk and in the body's list of volumes.
    struct HitRank {
        btScalar fraction;
        btScalar entry;
        std::uint32_t order;
        std::uint32_t volumeIndex;
        auto operator<=>(const HitRank&) const = default;
    };

    /// Working lists kept from one cast to the next, so that a cast allocates nothing once
    /// warm.
    struct Lists {
        std::vector<const btDbvtNode*> stack;
        std::vector<ReachedBody> reached;
        std::vector<Candidate> candidates;  ///< a heap, nearest bound on top
    };

    RayCast(const WorldState& s, const btVector3& a, const btVector3& b, const VolumeRules& r,
            Lists& l)
        : state(s),
          from(btQuaternion::getIdentity(), a),
          to(btQuaternion::getIdentity(), b),
          ray(treeRay(a, b)),
          rules(r),
          lists(l) {
        lists.reached.clear();
        lists.candidates.clear();
    }

    // What Bullet's world would hand its callback: each body whose tree box the line crosses,
    // in the order of its walk, the moving set's tree first.
    void walk() {
        for (const btDbvt& tree : state.broadphase.m_sets) {
            walkTree(tree, ray, lists.stack, [&](const btBroadphaseProxy& proxy) { reach(proxy); });
        }
    }

    void reach(const btBroadphaseProxy& proxy) {
        auto* object = static_cast<btCollisionObject*>(proxy.m_clientObject);
        if (object->getUserIndex2() != static_cast<int>(ObjectKind::Body))
            return;
        const auto order = static_cast<std::uint32_t>(lists.reached.size());
        // Static and kinematic bodies get their boxes whenever they are placed; a falling
        // body's box is the one of the step's start, so it may lag behind its volumes.
        if (!object->isStaticOrKinematicObject()) {
            lists.reached.push_back({object, 0, order});
            return;
        }
        // Bullet's own box test, where the line runs along its unit direction: within a
        // rounding error of where it enters the box, which is all a bound kBodyBoxSlack wide
        // of the volumes needs.
        const btVector3 widened[2] = {proxy.m_aabbMin - kBodySlack, proxy.m_aabbMax + kBodySlack};
        btScalar enter = 0;
        if (btRayAabb2(ray.from, ray.inverseDirection, ray.signs, widened, enter, 0,
                       ray.lambdaMax)) {
            lists.reached.push_back({object, std::max<btScalar>(enter, 0) / ray.lambdaMax, order});
        }
    }

    bool beyondBest(btScalar bound) const { return best && bound > best->fraction; }

    // Bodies are opened nearest box first, and a volume is tested exactly only once nothing
    // that could lie nearer is left: each candidate before the next body whose box the line
    // enters later.
    std::optional<CastHit> nearestHit() {
        std::sort(lists.reached.begin(), lists.reached.end(),
                  [](const ReachedBody& a, const ReachedBody& b) { return a.entry < b.entry; });
        for (const ReachedBody& body : lists.reached) {
            testCandidatesBefore(body.entry);
            if (beyondBest(body.entry))
                break;
            open(body);
        }
        testCandidatesBefore(BT_LARGE_FLOAT);
        return best;
    }

    // Lists the volumes of the body that the rules let the line meet and that it comes near.
    void open(const ReachedBody& reachedBody) {
        const BodyRecord& body =
            state.bodies.at(static_cast<std::uint32_t>(reachedBody.object->getUserIndex()));
        for (std::size_t index = 0; index < body.volumes.size(); ++index) {
            const std::uint32_t volume = body.volumes[index];
            if (!passes(state, volume, rules))
                continue;
            const auto bound = nearestPossibleHit(*reachedBody.object, body, volume);
            if (!bound || beyondBest(*bound))
                continue;
            lists.candidates.push_back({*bound, volume, reachedBody.order,
                                        static_cast<std::uint32_t>(index), reachedBody.object});
            std::push_heap(lists.candidates.begin(), lists.candidates.end(),
                           Candidate::fartherBound);
        }
    }

    // The fraction before which the line cannot hit the volume; none if it cannot hit it at
    // all.
    std::optional<btScalar> nearestPossibleHit(const btCollisionObject& object,
                                               const BodyRecord& body, std::uint32_t volume) const {
        const VolumeRecord& record = state.volumes.at(volume);
        const auto rounded = roundedOf(*record.shape);
        if (!rounded) {
            btVector3 boxMin, boxMax;
            record.shape->getAabb(state.volumeTransform(volume), boxMin, boxMax);
            return entryFraction(from.getOrigin(), to.getOrigin(), boxMin - kSlack,
                                 boxMax + kSlack);
        }
        // The line in the volume's own frame, taken back through the body's pose, its centre
        // of mass and the volume's offset one point at a time instead of through their
        // product.
        const btTransform& centre = object.getWorldTransform();
        const auto local = [&](const btVector3& point) {
            return record.offset.invXform(body.principal(centre.invXform(point)));
        };
        const btVector3 start = local(from.getOrigin());
        // Crowded figures stand inside one another, and a line cast from one of them starts
        // inside all those capsules; Bullet's test never hits a capsule from within.
        if (record.shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE && deepInside(*rounded, start))
            return std::nullopt;
        return roundedEntry(*rounded, start, local(to.getOrigin()));
    }

    void testCandidatesBefore(btScalar limit) {
        auto& candidates = lists.candidates;
        while (!candidates.empty() && candidates.front().bound < limit &&
               !beyondBest(candidates.front().bound)) {
            std::pop_heap(candidates.begin(), candidates.end(), Candidate::fartherBound);
            const Candidate candidate = candidates.back();
            candidates.pop_back();
            test(candidate);
        }
    }

    void test(const Candidate& candidate) {
        const btCollisionShape& shape = *state.volumes.at(candidate.volume).shape;
        const btTransform placed = state.volumeTransform(candidate.volume);
        btVector3 boxMin, boxMax;
        shape.getAabb(placed, boxMin, boxMax);
        const auto entry =
            entryFraction(from.getOrigin(), to.getOrigin(), boxMin - kSlack, boxMax + kSlack);
        // A hit lies no nearer than where the line enters the volume's box.
        if (!entry || beyondBest(*entry))
            return;
        btCollisionWorld::ClosestRayResultCallback single(from.getOrigin(), to.getOrigin());
        btCollisionWorld::rayTestSingle(from, to, candidate.object, &shape, placed, single);
        if (!single.hasHit())
            return;
        const HitRank rank{single.m_closestHitFraction, *entry, candidate.order,
                           candidate.volumeIndex};
        if (best && !(rank < bestRank))
            return;
        best = castHit(candidate.volume, single.m_closestHitFraction, single.m_hitPointWorld,
                       single.m_hitNormalWorld);
        bestRank = rank;
    }

    const WorldState& state;
    btTransform from;
    btTransform to;
    TreeRay ray;
    const VolumeRules& rules;
    Lists& lists;
    std::optional<CastHit> best;
    HitRank bestRank{};
};

}  // namespace

std::optional<CastHit> castRay(const WorldState& state, const btVector3& from, const btVector3& to,
                               const VolumeRules& rules) {
    // The engine casts from one thread at a time; the lists are per thread all the same.
    static thread_local RayCast::Lists lists;
    RayCast cast(state, from, to, rules, lists);
    cast.walk();
    return cast.nearestHit();
}

}  // namespace engine::physics_detail
