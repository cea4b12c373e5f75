#pragma once

// Ray casts, convex sweeps and contact tests resolved per volume. Private to the physics
// folder; the public queries and the character controller are built on these.
//
// Bullet hands out collision objects (a body's whole compound); these functions test each
// volume of a candidate body on its own, its trigger volumes included, so that every volume
// keeps its own switch, layer and trigger flag and a hit always names one volume.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/physics/layer_mask.h"
#include "platform/physics/world_state.h"

namespace engine::physics_detail {

/// Which volumes a query may meet.
struct VolumeRules {
    LayerMask layers = LayerMask::all();
    bool hitTriggers = true;
    bool hitSolids = true;
    bool skipIgnoreRays = false;      ///< ray and line casts
    std::int64_t excludeBody = -1;    ///< body slot whose volumes are skipped
    std::int64_t excludeVolume = -1;  ///< volume slot that is skipped
    std::int64_t meetVolume = -1;     ///< volume slot whose layers a volume must meet
    bool onlyMovingBodies = false;    ///< skip volumes of static bodies
};

bool passes(const WorldState& state, std::uint32_t volume, const VolumeRules& rules);

/// How far a volume's box is widened before a line, a sweep or a probe is tested against it
/// (unit: m). Bullet's ray test against a convex shape stops within 1 cm of its surface (its
/// search ends once the squared gap is below 1e-4), so a hit may lie that far in front of the
/// shape's box; its sweeps and contact tests stop closer still.
inline constexpr btScalar kBoxSlack = 0.05f;
/// kBoxSlack along each axis, to widen a box by.
inline const btVector3 kSlack(kBoxSlack, kBoxSlack, kBoxSlack);

struct CastHit {
    std::uint32_t volume = 0;
    btVector3 point;
    btVector3 normal;       ///< unit length, against the cast
    btScalar fraction = 0;  ///< 0..1 along the cast
};

/// The hit of `volume` at `fraction`, its normal made unit length (zero if it has none).
CastHit castHit(std::uint32_t volume, btScalar fraction, const btVector3& point,
                const btVector3& normal);

/// The nearest volume on the segment `from` to `to`, ignoring volumes the ray starts inside
/// (ray_cast.cpp).
std::optional<CastHit> castRay(const WorldState& state, const btVector3& from, const btVector3& to,
                               const VolumeRules& rules);

/// The first volume met by `shape` moved from `from` to `to`.
std::optional<CastHit> castConvex(const WorldState& state, const btConvexShape& shape,
                                  const btTransform& from, const btTransform& to,
                                  const VolumeRules& rules);

struct Contact {
    std::uint32_t volume = 0;
    btVector3 point;        ///< on the volume's surface
    btVector3 pushOut;      ///< unit direction that moves the probe away from the volume
    btScalar distance = 0;  ///< < 0: penetration depth
};

/// Every touching or penetrating contact point between `probe` and the volumes in the world
/// (a volume can appear several times). `probe` need not be in the world.
std::vector<Contact> contactsOf(WorldState& state, btCollisionObject& probe,
                                const VolumeRules& rules);

/// Appends to `found` each volume of `other` that touches or penetrates `probe` (a volume can
/// appear several times). Both objects are tested where they stand, in the world or not.
void volumesTouching(WorldState& state, btCollisionObject& probe, btCollisionObject& other,
                     const VolumeRules& rules, std::vector<std::uint32_t>& found);

}  // namespace engine::physics_detail
