#pragma once

// Conversions between engine math and Bullet math. Private to the physics folder.

#include <LinearMath/btTransform.h>

#include <cmath>

#include "platform/physics/physics_pose.h"

namespace engine::physics_detail {

inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBullet(Rotation r) {
    return {r.x, r.y, r.z, r.w};
}
inline Rotation toEngine(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBullet(const PhysicsPose& pose) {
    // Scene rotations arrive unit already. Bullet builds the basis dividing by the squared
    // length, so one off by rounding needs no normalising; only others are scaled first.
    constexpr float kUnitTolerance = 1e-5f;
    const Rotation r = pose.rotation;
    const float lengthSquared = r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w;
    const bool unit = std::fabs(lengthSquared - 1.0f) <= kUnitTolerance;
    return btTransform(toBullet(unit ? r : r.normalized()), toBullet(pose.position));
}
inline PhysicsPose toEngine(const btTransform& t) {
    return {toEngine(t.getOrigin()), toEngine(t.getRotation())};
}

}  // namespace engine::physics_detail
