#pragma once

#include <cstdint>
#include <limits>

namespace dungeon {

/// The ranges a layout's parameters must lie in, the same for the `dungeon` tool and for
/// level scenes, so that a value tuned in one is valid in the other.
struct LayoutLimits {
    static constexpr std::int32_t kMinSide = 1;        ///< dungeon width and length, room minimums
    static constexpr std::int32_t kMaxSide = 100'000;  ///< unit: grid cells
    static constexpr std::int32_t kMaxIterations = std::numeric_limits<std::int32_t>::max();
    static constexpr float kBottomCornerModifierMin = 0.0f;
    static constexpr float kBottomCornerModifierMax = 0.3f;
    static constexpr float kTopCornerModifierMin = 0.7f;
    static constexpr float kTopCornerModifierMax = 1.0f;
    static constexpr std::int32_t kMaxRoomOffset = 2;
    static constexpr std::int32_t kMinCorridorWidth = 1;
    static constexpr std::int32_t kMaxCorridorWidth = 100;
};

}  // namespace dungeon
