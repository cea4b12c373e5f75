/*
 * Builds quaternions from an axis and angle, Euler angles or a view direction, and composes,
 * blends, compares and applies them. fromEuler chains angleAxis results through the quaternion
 * product and toEuler undoes that same order, so the two must change together. Angles are degrees
 * at the interface and radians inside, and the formulas rely on unit length. The batch normalizer
 * must match normalized() to the bit, so its arithmetic may not be regrouped.
 */
#include "platform/math/rotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign of its input, so -90 stays -90 until the addition makes it 270; 725 gives 5.
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;  // fmod of -tiny + 360 can round to 360
}

}  // namespace

Rotation Rotation::angleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Rotation Rotation::fromEuler(Vec3 degrees) {
    return angleAxis(degrees.y, Vec3::up()) * angleAxis(degrees.x, Vec3::right()) *
           angleAxis(degrees.z, Vec3::forward());
}

Rotation Rotation::lookAlong(Vec3 direction, Vec3 up) {
    const Vec3 forward = direction.normalized();
    if (forward == Vec3::zero()) return identity();
    Vec3 right = Vec3::cross(up, forward).normalized();
    // When direction and up are parallel the cross product vanishes, so world forward serves as
    // the hint; if that is parallel too, world right is taken.
    if (right == Vec3::zero()) right = Vec3::cross(Vec3::forward(), forward).normalized();
    if (right == Vec3::zero()) right = Vec3::right();
    const Vec3 newUp = Vec3::cross(forward, right);

    // Quaternion from the orthonormal basis (columns right, newUp, forward).
    const float m00 = right.x, m11 = newUp.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Rotation q;
    // Each branch divides by four times a component of at least about 0.5. Facing (0, 0, -1),
    // right is (-1, 0, 0) and the trace -1, so this first branch would divide by zero; instead m11
    // = 1 is the largest, s is 4 and the result is (0, 1, 0, 0), a half turn about y.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(newUp.z - forward.y) / s, (forward.x - right.z) / s, (right.y - newUp.x) / s,
             0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (newUp.x + right.y) / s, (forward.x + right.z) / s,
             (newUp.z - forward.y) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(newUp.x + right.y) / s, 0.25f * s, (forward.y + newUp.z) / s,
             (forward.x - right.z) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(forward.x + right.z) / s, (forward.y + newUp.z) / s, 0.25f * s,
             (right.y - newUp.x) / s};
    }
    return q.normalized();
}

Rotation Rotation::slerp(Rotation a, Rotation b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same orientation; flipping b picks the shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations keep the linear weights, because sinTheta gets close to 0; the final
    // normalization restores the length.
    if (cosTheta < 0.9995f) {
        const float theta = std::acos(cosTheta);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Rotation{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
        .normalized();
}

float Rotation::angleBetween(Rotation a, Rotation b) {
    // The absolute value makes q and -q count as one orientation; min keeps a rounding above 1
    // from turning acos into a NaN.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Vec3 Rotation::toEuler() const {
    // Inverse of fromEuler's yaw * pitch * roll order.
    const float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Near a pitch of 90 or -90 yaw and roll turn about the same axis and cannot be told apart:
    // Euler (90, 30, 10) comes back as (90, 20, 0).
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Looking straight up or down: fold roll into yaw.
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg),
            wrapDegrees(roll * kRadToDeg)};
}

void RotationBatch::normalize() {
#if defined(__SSE2__)
    // Filling up to the next multiple of four must stay inside the array: 5 rotations fill places
    // 5 to 7. The loads also need a rotation to be four packed floats.
    static_assert(kCapacity % 4 == 0 && sizeof(Rotation) == 4 * sizeof(float));
    // The places past the last hold the identity, so that whole fours can be taken; their
    // results are never read.
    for (std::size_t index = count_; index % 4 != 0; ++index) {
        rotations_[index] = Rotation::identity();
        twice_[index] = 0u;
    }
    // Four rotations turned into four lanes of each component: every lane then takes the steps
    // of normalized() in its order, and the vector square root and division round each lane
    // exactly as their one-lane forms do.
    const __m128 tiny = _mm_set1_ps(1e-12f);
    const __m128 one = _mm_set1_ps(1.0f);
    const auto normalizeLanes = [&](__m128& x, __m128& y, __m128& z, __m128& w) {
        const __m128 squares =
            _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)),
                       _mm_mul_ps(w, w));
        const __m128 len = _mm_sqrt_ps(squares);
        // A NaN length compares false, as in normalized(), so that lane is divided rather than
        // replaced.
        const __m128 degenerate = _mm_cmplt_ps(len, tiny);  // these become the identity
        x = _mm_andnot_ps(degenerate, _mm_div_ps(x, len));
        y = _mm_andnot_ps(degenerate, _mm_div_ps(y, len));
        z = _mm_andnot_ps(degenerate, _mm_div_ps(z, len));
        w = _mm_or_ps(_mm_andnot_ps(degenerate, _mm_div_ps(w, len)), _mm_and_ps(degenerate, one));
    };
    const auto pick = [](__m128 mask, __m128 ifSet, __m128 otherwise) {
        return _mm_or_ps(_mm_and_ps(mask, ifSet), _mm_andnot_ps(mask, otherwise));
    };
    for (std::size_t index = 0; index < count_; index += 4) {
        auto* floats = reinterpret_cast<float*>(rotations_ + index);
        __m128 x = _mm_load_ps(floats);
        __m128 y = _mm_load_ps(floats + 4);
        __m128 z = _mm_load_ps(floats + 8);
        __m128 w = _mm_load_ps(floats + 12);
        _MM_TRANSPOSE4_PS(x, y, z, w);
        normalizeLanes(x, y, z, w);
        const __m128 twice = _mm_load_ps(reinterpret_cast<const float*>(twice_ + index));
        // movemask gathers the sign bits, which add() sets through ~0u: marks in lanes 0 and 2
        // give 5, so both results are computed and pick chooses per lane.
        if (const int marked = _mm_movemask_ps(twice); marked == 0xF) {
            normalizeLanes(x, y, z, w);
        } else if (marked != 0) {
            __m128 x2 = x;
            __m128 y2 = y;
            __m128 z2 = z;
            __m128 w2 = w;
            normalizeLanes(x2, y2, z2, w2);
            x = pick(twice, x2, x);
            y = pick(twice, y2, y);
            z = pick(twice, z2, z);
            w = pick(twice, w2, w);
        }
        _MM_TRANSPOSE4_PS(x, y, z, w);
        _mm_store_ps(floats, x);
        _mm_store_ps(floats + 4, y);
        _mm_store_ps(floats + 8, z);
        _mm_store_ps(floats + 12, w);
    }
#else
    for (std::size_t index = 0; index < count_; ++index) {
        rotations_[index] = rotations_[index].normalized();
        if (twice_[index] != 0u)
            rotations_[index] = rotations_[index].normalized();
    }
#endif
}

Rotation Rotation::operator*(Rotation o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Rotation::operator*(Vec3 v) const {
    const Vec3 q{x, y, z};
    // Valid for unit quaternions only. For 90 degrees about y and v = (0, 0, 1), t is (1.4142, 0,
    // 0), t * w is (1, 0, 0) and the last cross product (0, 0, -1), which sum to (1, 0, 0).
    const Vec3 t = Vec3::cross(q, v) * 2.0f;
    return v + t * w + Vec3::cross(q, t);
}

}  // namespace engine
