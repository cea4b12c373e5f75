#pragma once

#include <cstdint>

namespace dungeon {

/// Direction of the line that divides a space in two.
enum class Orientation : std::int32_t {
    Horizontal = 0,  ///< runs along x at a height y: splits into a bottom and a top part
    Vertical = 1,    ///< runs along y at an x: splits into a left and a right part
};

}  // namespace dungeon
