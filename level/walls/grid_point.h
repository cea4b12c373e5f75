#pragma once

#include <cstdint>

namespace level {

/// A point of the level floor on the unit grid: world (x, 0, z). Layout y is world z.
struct GridPoint {
    std::int32_t x = 0;
    std::int32_t z = 0;

    constexpr bool operator==(const GridPoint&) const = default;
};

}  // namespace level
