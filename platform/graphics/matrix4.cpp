/*
 * Builds the matrices that carry points from an object's own space through the world and eye space
 * to clip space, and applies them. Since points are columns, A * B applies B first: a projection
 * stands to the left of a view, and a view to the left of a placement. The transform methods leave
 * the division by w to the caller.
 */
#include "platform/graphics/matrix4.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

Matrix4 Matrix4::fromPlacement(Vec3 position, Rotation rotation, Vec3 scale) {
    // The rotation matrix of the unit quaternion (the columns are the turned axes), each
    // column stretched by its axis' scale.
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    // Starts as the identity, so the bottom row stays 0, 0, 0, 1 without being written.
    Matrix4 m;
    // A quarter turn about y has y = w = 0.7071; at scale 1 the first column becomes (0, 0, -1),
    // so +x turns to -z.
    m.at(0, 0) = (1.0f - 2.0f * (y * y + z * z)) * scale.x;
    m.at(1, 0) = 2.0f * (x * y + w * z) * scale.x;
    m.at(2, 0) = 2.0f * (x * z - w * y) * scale.x;
    m.at(0, 1) = 2.0f * (x * y - w * z) * scale.y;
    m.at(1, 1) = (1.0f - 2.0f * (x * x + z * z)) * scale.y;
    m.at(2, 1) = 2.0f * (y * z + w * x) * scale.y;
    m.at(0, 2) = 2.0f * (x * z + w * y) * scale.z;
    m.at(1, 2) = 2.0f * (y * z - w * x) * scale.z;
    m.at(2, 2) = (1.0f - 2.0f * (x * x + y * y)) * scale.z;
    m.at(0, 3) = position.x;
    m.at(1, 3) = position.y;
    m.at(2, 3) = position.z;
    return m;
}

Matrix4 Matrix4::viewFrom(Vec3 position, Rotation rotation) {
    // The inverse of a rigid placement: the transposed rotation, then the eye moved to 0.
    const Vec3 axes[3] = {rotation.right(), rotation.up(), rotation.forward()};
    Matrix4 m;
    for (int r = 0; r < 3; ++r) {
        m.at(r, 0) = axes[r].x;
        m.at(r, 1) = axes[r].y;
        m.at(r, 2) = axes[r].z;
        // Makes the eye's own position map to 0: for an unturned eye at z = 5, a point at z = 8
        // comes out 3 ahead.
        m.at(r, 3) = -Vec3::dot(axes[r], position);
    }
    return m;
}

Matrix4 Matrix4::perspective(float fieldOfViewDegrees, float aspect, float nearClip,
                             float farClip) {
    assert(nearClip > 0.0f && farClip > nearClip && aspect > 0.0f && "a usable frustum");
    // Dividing by 360 halves the angle and converts it to radians in one step; 90 degrees gives a
    // focal factor of 1.
    const float focal = 1.0f / std::tan(fieldOfViewDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4 m;
    // Clears the default identity, whose 1 in the last corner would otherwise be added to w.
    m.values.fill(0.0f);
    m.at(0, 0) = focal / aspect;
    m.at(1, 1) = focal;
    // With near 1 and far 3 the two depth terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and
    // depth 3 gives (6 - 3) / 3 = 1.
    m.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    m.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    m.at(3, 2) = 1.0f;  // w is the eye-space depth along +z
    return m;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 product;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += at(r, k) * other.at(k, c);
            product.at(r, c) = sum;
        }
    }
    return product;
}

Vec3 Matrix4::transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Matrix4::transformDirection(Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

ClipPoint Matrix4::project(Vec3 p) const {
    const Vec3 xyz = transformPoint(p);
    // Under a perspective matrix w is 0 or less for points level with or behind the eye, so check
    // it before dividing.
    return {xyz.x, xyz.y, xyz.z, at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3)};
}

float Matrix4::linearDeterminant() const {
    const Vec3 c0{at(0, 0), at(1, 0), at(2, 0)};
    const Vec3 c1{at(0, 1), at(1, 1), at(2, 1)};
    const Vec3 c2{at(0, 2), at(1, 2), at(2, 2)};
    // For a matrix from fromPlacement this is the product of the scales: (2, 1, -1) gives -2.
    return Vec3::dot(c0, Vec3::cross(c1, c2));
}

}  // namespace engine
