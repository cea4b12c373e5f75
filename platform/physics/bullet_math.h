#pragma once

// Conversions between engine math and Bullet math. Private to the physics folder.

#include <LinearMath/btTransform.h>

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
    return btTransform(toBullet(pose.rotation.normalized()), toBullet(pose.position));
}
inline PhysicsPose toEngine(const btTransform& t) {
    return {toEngine(t.getOrigin()), toEngine(t.getRotation())};
}

}  // namespace engine::physics_detail
