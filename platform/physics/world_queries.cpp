/*
 * Answers spatial questions about the physics world: the first volume along a ray, line or swept
 * sphere, and the volumes a sphere overlaps. Each query checks its input, turns the caller's
 * filter into volume rules, hands the geometric test to physics_detail in Bullet types, and
 * converts what comes back into handles, user data and engine vectors. Unusable input gives an
 * empty result, not an error. The ray and line forms funnel into the castRay that takes a
 * distance.
 */
#include <algorithm>
#include <cmath>

#include "platform/math/vec3.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/volume_queries.h"

namespace engine {

using physics_detail::CastHit;
using physics_detail::toBullet;
using physics_detail::toEngine;
using physics_detail::VolumeRules;
using physics_detail::WorldState;

namespace {

// WorldSetting defers to the world's queriesHitTriggers; otherwise triggers count only for
// Include. isRay is true for rays and lines and false for the sphere queries, so skipIgnoreRays
// affects only the former.
VolumeRules rulesOf(const WorldState& state, const QueryFilter& filter, bool isRay) {
    VolumeRules rules;
    rules.layers = filter.layers;
    rules.hitTriggers = filter.triggers == TriggerHits::WorldSetting
                            ? state.queriesHitTriggers
                            : filter.triggers == TriggerHits::Include;
    rules.skipIgnoreRays = isRay;
    return rules;
}

// `length` must be the length the cast was made with, because the hit fraction is relative to it:
// fraction 0.25 of an 8 long cast is distance 2.
QueryHit toQueryHit(const WorldState& state, const CastHit& hit, float length) {
    return {state.volumes.handleOf(hit.volume), state.volumes.at(hit.volume).userData,
            toEngine(hit.point), toEngine(hit.normal), hit.fraction * length};
}

// The unit direction of a query, or nothing for a zero or non-finite one.
std::optional<Vec3> unitDirection(Vec3 direction) {
    if (!isFinite(direction))
        return std::nullopt;
    const Vec3 unit = direction.normalized();
    // Tested after normalising, so a vector that normalized() answers with zero is refused as
    // well.
    if (unit == Vec3::zero())
        return std::nullopt;
    return unit;
}

// Zero passes: a sweep of no length is still a touch test, while castRay refuses it separately.
bool isDistance(float distance) {
    return std::isfinite(distance) && distance >= 0.0f;
}

}  // namespace

std::optional<QueryHit> PhysicsWorld::castRay(Vec3 origin, Vec3 direction,
                                              QueryFilter filter) const {
    if (!isFinite(origin))
        return std::nullopt;
    // An unlimited ray ends where the world's bounds end: a fixed huge length would cost
    // precision in the hit distance for nothing.
    btVector3 low, high;
    state_->broadphase.getBroadphaseAabb(low, high);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` pick low or high per axis: 5 (binary 101) gives high x, low y, high
        // z. The farthest point of a box from any origin is one of its corners, so the largest
        // distance covers the whole box in every direction.
        const Vec3 point{(corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                         (corner & 4) ? high.z() : low.z()};
        reach = std::max(reach, Vec3::distance(point, origin));
    }
    if (!std::isfinite(reach))
        return std::nullopt;
    // The added 1 keeps the length above zero, which the other overload would refuse, and carries
    // the ray past the farthest corner.
    return castRay(origin, direction, reach + 1.0f, filter);
}

std::optional<QueryHit> PhysicsWorld::castRay(Vec3 origin, Vec3 direction, float maxDistance,
                                              QueryFilter filter) const {
    const auto unit = unitDirection(direction);
    if (!unit || !isFinite(origin) || !isDistance(maxDistance) || maxDistance == 0.0f)
        return std::nullopt;
    const Vec3 end = origin + *unit * maxDistance;
    // Qualified because the member castRay would otherwise hide the function of the same name.
    const auto hit = physics_detail::castRay(*state_, toBullet(origin), toBullet(end),
                                             rulesOf(*state_, filter, true));
    if (!hit)
        return std::nullopt;
    return toQueryHit(*state_, *hit, maxDistance);
}

// Equal end points give a zero direction and so no hit.
std::optional<QueryHit> PhysicsWorld::castLine(Vec3 from, Vec3 to, QueryFilter filter) const {
    return castRay(from, to - from, Vec3::distance(from, to), filter);
}

std::optional<QueryHit> PhysicsWorld::sweepSphere(Vec3 origin, float radius, Vec3 direction,
                                                  float maxDistance, QueryFilter filter) const {
    const auto unit = unitDirection(direction);
    if (!unit || !isFinite(origin) || !isDistance(maxDistance) || !std::isfinite(radius) ||
        radius <= 0.0f) {
        return std::nullopt;
    }
    const VolumeRules rules = rulesOf(*state_, filter, false);
    // The probe keeps a plain pointer to the shape, so the sphere is declared first and outlives
    // it.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(origin)));

    // What the sphere already touches is met first, at distance 0: a blow at an enemy
    // pressed against the player must land.
    const auto contacts = physics_detail::contactsOf(*state_, probe, rules);
    if (!contacts.empty()) {
        // The smallest distance wins: of -0.3 and -0.1, the contact at -0.3 is reported.
        const auto deepest =
            std::min_element(contacts.begin(), contacts.end(),
                             [](const auto& a, const auto& b) { return a.distance < b.distance; });
        return QueryHit{state_->volumes.handleOf(deepest->volume),
                        state_->volumes.at(deepest->volume).userData, toEngine(deepest->point),
                        toEngine(deepest->pushOut), 0.0f};
    }
    if (maxDistance == 0.0f)
        return std::nullopt;
    // Both transforms have the identity rotation, so the sphere only translates.
    const btTransform start = probe.getWorldTransform();
    const btTransform end(btQuaternion::getIdentity(), toBullet(origin + *unit * maxDistance));
    const auto hit = physics_detail::castConvex(*state_, sphere, start, end, rules);
    if (!hit)
        return std::nullopt;
    return toQueryHit(*state_, *hit, maxDistance);
}

std::vector<OverlapHit> PhysicsWorld::volumesInSphere(Vec3 centre, float radius,
                                                      QueryFilter filter) const {
    if (!isFinite(centre) || !std::isfinite(radius) || radius <= 0.0f)
        return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(centre)));
    std::vector<std::uint32_t> found;
    for (const auto& contact :
         physics_detail::contactsOf(*state_, probe, rulesOf(*state_, filter, false))) {
        found.push_back(contact.volume);
    }
    // A volume can appear in several contacts; sorting puts its repeats side by side, as
    // std::unique needs. Found 7, 3, 7 becomes 3, 7, so hits come in index order, not by distance.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<OverlapHit> hits;
    hits.reserve(found.size());
    for (const std::uint32_t volume : found) {
        hits.push_back({state_->volumes.handleOf(volume), state_->volumes.at(volume).userData});
    }
    return hits;
}

}  // namespace engine
