#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/dungeon/layout_parameters.h"
#include "level/walls/grid_point.h"

namespace dungeon_tool {

/// A floor rectangle as the generator gave it; the corners are not reordered, so a corridor
/// that came out inverted or flat is shown as it is.
struct FloorRectangle {
    std::int32_t left = 0;    ///< bottom-left x
    std::int32_t bottom = 0;  ///< bottom-left y
    std::int32_t right = 0;   ///< top-right x
    std::int32_t top = 0;     ///< top-right y

    bool operator==(const FloorRectangle&) const = default;
};

/// Wall pieces and openings as the level builder places them; points are (x, z) = layout (x, y).
struct WallPieces {
    std::vector<level::GridPoint> horizontalWalls;  ///< placement order
    std::vector<level::GridPoint> verticalWalls;    ///< placement order
    std::vector<level::GridPoint> horizontalDoorways;
    std::vector<level::GridPoint> verticalDoorways;
};

/// One generated layout with everything needed to print it or to rebuild the level.
struct CollectedLayout {
    LayoutParameters parameters;
    std::uint64_t seed = 0;
    std::vector<FloorRectangle> rooms;      ///< the generator's order
    std::vector<FloorRectangle> corridors;  ///< the generator's order
    std::optional<WallPieces> walls;        ///< present when asked for
};

/// Runs the generator with a random source seeded by `seed` and copies its result out.
CollectedLayout collectLayout(const LayoutParameters& parameters, std::uint64_t seed,
                              bool withWalls);

/// A one-line summary such as "dungeon 120 x 80, seed 7: 16 rooms, 15 corridors".
std::string layoutSummary(const CollectedLayout& layout);

}  // namespace dungeon_tool
