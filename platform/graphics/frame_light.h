#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/math/vec3.h"

namespace engine {

/// Most lights that shade one drawn object; the most relevant ones are chosen.
inline constexpr std::size_t kMaxLightsPerObject = 8;
/// Most lights one frame uses (each is named by a byte; kNoLight marks an empty slot).
inline constexpr std::size_t kMaxFrameLights = 255;
inline constexpr std::uint8_t kNoLight = 255;

/// The lights that shade one object: indexes into the frame's light list, most relevant
/// first, empty slots kNoLight at the end.
using LightSlots = std::array<std::uint8_t, kMaxLightsPerObject>;

/// A light as the renderer uses it in one frame, read from a PointLightSource or a
/// SpotLightSource.
struct FrameLight {
    enum class Kind : std::uint8_t { point, spot };

    Kind kind = Kind::point;
    Vec3 position;
    /// Unit: world units, > 0.
    float range = 1.0f;
    /// The light's colour in linear terms, times its intensity.
    Vec3 radiance;
    /// The intensity alone (> 0), for ranking lights by relevance.
    float intensity = 1.0f;
    /// Spot lights: the unit direction the cone opens toward, and the cosines of the half
    /// angles at which the cone's soft edge ends (outer) and begins (inner).
    Vec3 direction{0.0f, 0.0f, 1.0f};
    float cosOuter = -1.0f;
    float cosInner = -1.0f;
};

}  // namespace engine
