#pragma once

#include <cstdint>

namespace dungeon_tool {

/// The dungeon size and the seven layout parameters, named as the generator names them.
/// The defaults give a level of about sixteen rooms that a player can walk comfortably.
struct LayoutParameters {
    std::int32_t dungeonWidth = 120;  ///< unit: grid cells along x
    std::int32_t dungeonLength = 80;  ///< unit: grid cells along y
    std::int32_t maxIterations = 15;  ///< spaces the partition looks at
    std::int32_t roomWidthMin = 12;   ///< unit: grid cells
    std::int32_t roomLengthMin = 12;  ///< unit: grid cells
    float roomBottomCornerModifier = 0.1f;
    float roomTopCornerMidifier = 0.9f;
    std::int32_t roomOffset = 1;     ///< unit: grid cells
    std::int32_t corridorWidth = 3;  ///< unit: grid cells

    bool operator==(const LayoutParameters&) const = default;
};

}  // namespace dungeon_tool
