#include "platform/navigation/crowd_blocker.h"

#include <cmath>

namespace engine {
namespace {

/// Shorter walks on the ground than this (world units) are no walk.
constexpr float kTinyDistance = 1e-6f;

}  // namespace

Vec3 stopAtBlocker(Vec3 from, Vec3 to, float radius, float height, const CrowdBlocker& blocker) {
    if (to.y + height <= blocker.base.y || to.y >= blocker.base.y + blocker.height)
        return to;
    const float reach = radius + blocker.radius;
    // On the ground: the agent at `apart` from the blocker's axis, walking `walk`.
    const float apartX = from.x - blocker.base.x;
    const float apartZ = from.z - blocker.base.z;
    const Vec3 walk = to - from;
    const float walkSquared = walk.x * walk.x + walk.z * walk.z;
    if (walkSquared < kTinyDistance * kTinyDistance)
        return to;
    const float gap = apartX * apartX + apartZ * apartZ - reach * reach;
    const float toward = apartX * walk.x + apartZ * walk.z;  // < 0: nearing the axis
    if (gap <= 0.0f) {
        const float apart = std::sqrt(apartX * apartX + apartZ * apartZ);
        if (toward >= 0.0f || apart < kTinyDistance)
            return to;
        // Only the part of the walk along the blocker is kept.
        const float inward = toward / apart;
        return to - Vec3{apartX / apart, 0.0f, apartZ / apart} * inward;
    }
    if (toward >= 0.0f)
        return to;
    // The first t in [0, 1] at which |apart + t walk| = reach on the ground.
    const float discriminant = toward * toward - walkSquared * gap;
    if (discriminant < 0.0f)
        return to;
    const float t = (-toward - std::sqrt(discriminant)) / walkSquared;
    return t > 1.0f ? to : from + walk * t;
}

}  // namespace engine
