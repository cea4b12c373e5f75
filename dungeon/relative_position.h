#pragma once

#include <cstdint>

namespace dungeon {

/// Where a corridor's second structure lies as seen from its first.
enum class RelativePosition : std::int32_t {
    Up = 0,
    Down = 1,
    Right = 2,
    Left = 3,
};

}  // namespace dungeon
