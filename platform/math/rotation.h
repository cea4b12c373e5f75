#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/math/vec3.h"

namespace engine {

/// The orientation of a scene object: a unit quaternion.
///
/// World axes: x right, y up, z forward. A positive angle about y turns forward toward
/// right, a positive angle about x turns forward downward. Euler angles are applied as
/// roll about z, then pitch about x, then yaw about y.
struct Rotation {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Rotation() = default;
    constexpr Rotation(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Rotation identity() { return {}; }
    /// Rotation by `degrees` about `axis` (need not be unit length).
    static Rotation angleAxis(float degrees, Vec3 axis);
    /// Rotation from Euler angles in degrees (pitch about x, yaw about y, roll about z).
    static Rotation fromEuler(Vec3 degrees);
    /// Rotation whose forward axis points along `direction` with world up kept up.
    /// A zero direction gives the identity; a direction straight up or down keeps
    /// world forward as the up hint.
    static Rotation lookAlong(Vec3 direction, Vec3 up = Vec3::up());
    /// Spherical interpolation along the shorter arc; t in [0, 1].
    static Rotation slerp(Rotation a, Rotation b, float t);
    /// Angle in degrees between two orientations, 0 to 180.
    static float angleBetween(Rotation a, Rotation b);

    /// Euler angles in degrees, each from 0 (inclusive) to 360 (exclusive).
    Vec3 toEuler() const;
    Rotation inverse() const { return {-x, -y, -z, w}; }
    /// Inline: every bone an animation moves is normalized twice a frame, and out of line the
    /// four results went through memory on their way back.
    Rotation normalized() const {
        const float len = std::sqrt(x * x + y * y + z * z + w * w);
        if (len < 1e-12f)
            return identity();
        return {x / len, y / len, z / len, w / len};
    }

    Rotation operator*(Rotation o) const;  ///< this applied after `o`
    Vec3 operator*(Vec3 v) const;          ///< `v` rotated by this

    Vec3 forward() const { return *this * Vec3::forward(); }
    Vec3 right() const { return *this * Vec3::right(); }
    Vec3 up() const { return *this * Vec3::up(); }

    constexpr bool operator==(const Rotation&) const = default;
};

/// Up to kCapacity rotations, normalized four at a time: for the bones of a figure, which are
/// normalized by the dozen each frame. normalize() gives each what normalized() gives, bit for
/// bit, and those added as `twice` what normalized().normalized() gives.
class RotationBatch {
  public:
    static constexpr std::size_t kCapacity = 16;

    RotationBatch() {}  // leaves the rotations unset (see below)

    std::size_t size() const { return count_; }
    /// At most kCapacity in all.
    void add(Rotation rotation, bool twice) {
        rotations_[count_] = rotation;
        twice_[count_] = twice ? ~0u : 0u;
        ++count_;
    }
    void normalize();
    Rotation operator[](std::size_t index) const { return rotations_[index]; }

  private:
    // Left unset until added: a batch is made for every figure every frame.
    union {
        alignas(16) Rotation rotations_[kCapacity];
    };
    alignas(16) std::uint32_t twice_[kCapacity];  ///< all bits set: normalized twice
    std::size_t count_ = 0;
};

}  // namespace engine
