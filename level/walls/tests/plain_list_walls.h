#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "level/walls/grid_point.h"

namespace level {

/// The wall rule written the obvious way, on plain lists with a linear search and removal per
/// record: the oracle that the fast layout must agree with, order included.
struct PlainListWalls {
    std::vector<GridPoint> horizontalWalls;
    std::vector<GridPoint> verticalWalls;
    std::vector<GridPoint> horizontalDoors;
    std::vector<GridPoint> verticalDoors;

    static void record(GridPoint p, std::vector<GridPoint>& walls, std::vector<GridPoint>& doors) {
        const auto found = std::find(walls.begin(), walls.end(), p);
        if (found != walls.end()) {
            doors.push_back(p);
            walls.erase(found);
        } else {
            walls.push_back(p);
        }
    }

    /// The steps left open, each once, in the order of their first door entry.
    static std::vector<GridPoint> doorways(const std::vector<GridPoint>& walls,
                                           const std::vector<GridPoint>& doors) {
        std::vector<GridPoint> open;
        for (const GridPoint p : doors) {
            if (std::find(walls.begin(), walls.end(), p) == walls.end() &&
                std::find(open.begin(), open.end(), p) == open.end()) {
                open.push_back(p);
            }
        }
        return open;
    }
    std::vector<GridPoint> horizontalDoorways() const {
        return doorways(horizontalWalls, horizontalDoors);
    }
    std::vector<GridPoint> verticalDoorways() const {
        return doorways(verticalWalls, verticalDoors);
    }

    void recordRectangle(GridPoint bottomLeft, GridPoint topRight) {
        for (std::int64_t x = bottomLeft.x; x <= std::int64_t{topRight.x} - 1; ++x) {
            record({static_cast<std::int32_t>(x), bottomLeft.z}, horizontalWalls, horizontalDoors);
        }
        for (std::int64_t x = bottomLeft.x; x <= std::int64_t{topRight.x} - 1; ++x) {
            record({static_cast<std::int32_t>(x), topRight.z}, horizontalWalls, horizontalDoors);
        }
        for (std::int64_t z = bottomLeft.z; z <= std::int64_t{topRight.z} - 1; ++z) {
            record({bottomLeft.x, static_cast<std::int32_t>(z)}, verticalWalls, verticalDoors);
        }
        for (std::int64_t z = bottomLeft.z; z <= std::int64_t{topRight.z} - 1; ++z) {
            record({topRight.x, static_cast<std::int32_t>(z)}, verticalWalls, verticalDoors);
        }
    }
};

}  // namespace level
