#pragma once

#include <cmath>

namespace engine {

/// A single-precision 3D vector. y is up in the world.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    /// Component-wise product (per-axis scale).
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    float length() const { return std::sqrt(dot(*this, *this)); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    /// Unit vector along this one, or zero for a (near) zero vector.
    Vec3 normalized() const {
        const float len = length();
        return len > 1e-12f ? *this / len : zero();
    }
    /// The point `t` of the way from `a` to `b`; `t` is not clamped.
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    /// `from` moved straight toward `to` by at most `maxStep`: exactly `to` when it is nearer
    /// than that. A step of 0 or less stays at `from`.
    static Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
        const Vec3 toTarget = to - from;
        const float remaining = toTarget.length();
        if (remaining <= maxStep || remaining == 0.0f)
            return to;
        return maxStep > 0.0f ? from + toTarget * (maxStep / remaining) : from;
    }
};

/// Whether no coordinate is a NaN or an infinity: libraries handed such a point spread NaNs
/// through everything they touch, so services check first.
inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine
