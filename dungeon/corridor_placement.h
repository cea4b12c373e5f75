#pragma once

#include <cstdint>

namespace dungeon {

/// How a corridor found its rectangle.
enum class CorridorPlacement : std::int32_t {
    Facing = 0,         ///< between two rooms facing each other in the direction of the pair
    Perpendicular = 1,  ///< no room faced the other that way; placed across the other axis
    Empty = 2,          ///< no two rooms face each other at all: an empty rectangle
};

}  // namespace dungeon
