#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/math/vec3.h"

namespace engine {

/// A point with three signed 32-bit integer coordinates (wall and door positions).
struct IntVec3 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr IntVec3() = default;
    constexpr IntVec3(std::int32_t xValue, std::int32_t yValue, std::int32_t zValue)
        : x(xValue), y(yValue), z(zValue) {}

    Vec3 toVec3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    constexpr bool operator==(const IntVec3&) const = default;
};

/// Hash for unordered containers keyed by grid positions.
struct IntVec3Hash {
    std::size_t operator()(const IntVec3& v) const noexcept {
        const auto mix = [](std::uint64_t h, std::uint32_t k) {
            return (h ^ k) * 0x100000001b3ull;  // FNV-1a step over 32-bit words
        };
        std::uint64_t h = 0xcbf29ce484222325ull;
        h = mix(h, static_cast<std::uint32_t>(v.x));
        h = mix(h, static_cast<std::uint32_t>(v.y));
        h = mix(h, static_cast<std::uint32_t>(v.z));
        return static_cast<std::size_t>(h);
    }
};

}  // namespace engine
