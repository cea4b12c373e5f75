#pragma once

#include <array>
#include <cstddef>

#include "platform/math/rotation.h"
#include "platform/math/vec3.h"

namespace engine {

/// A point in clip space before the division by w, as a projection gives it.
struct ClipPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

/// A 4 x 4 float matrix for placements and projections, stored column by column as OpenGL
/// reads it: element (row r, column c) is values[c * 4 + r]. Points are columns: M * p.
struct Matrix4 {
    std::array<float, 16> values{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    /// Scale, then rotation, then translation: a scene object's local placement.
    static Matrix4 fromPlacement(Vec3 position, Rotation rotation, Vec3 scale);
    /// The view of an eye at `position` turned by `rotation`: world to eye space, where the eye
    /// looks along +z with +x right and +y up (the world's own handedness).
    static Matrix4 viewFrom(Vec3 position, Rotation rotation);
    /// Eye space to OpenGL clip space: `fieldOfViewDegrees` vertical, `aspect` width / height,
    /// depth from `nearClip` (-1 after division) to `farClip` (+1). [Limit: 0 < near < far]
    static Matrix4 perspective(float fieldOfViewDegrees, float aspect, float nearClip,
                               float farClip);

    float at(int row, int column) const { return values[index(row, column)]; }
    float& at(int row, int column) { return values[index(row, column)]; }

    Matrix4 operator*(const Matrix4& other) const;
    Vec3 transformPoint(Vec3 point) const;          ///< with w = 1, the last row ignored
    Vec3 transformDirection(Vec3 direction) const;  ///< with w = 0
    ClipPoint project(Vec3 point) const;            ///< with w = 1, all four rows
    Vec3 translation() const { return {values[12], values[13], values[14]}; }
    /// Determinant of the upper 3 x 3 part: negative for a mirroring placement.
    float linearDeterminant() const;

  private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(column * 4 + row);
    }
};

}  // namespace engine
