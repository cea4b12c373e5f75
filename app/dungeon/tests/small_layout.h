#pragma once

#include "app/dungeon/collected_layout.h"
#include "level/walls/wall_layout.h"

namespace dungeon_tool::testing {

/// A 6 x 3 dungeon with one 3 x 3 room and a corridor leaving its right side at y 1 to 2:
///
///   y 3  +-----+
///        |.....|
///   y 2  |.....+---+
///        |.....D###|      D: the opening where the corridor meets the room
///   y 1  |.....+---+
///        |.....|
///   y 0  +-----+
///        x 0   x 3 x 5
inline CollectedLayout smallLayout(bool withWalls) {
    CollectedLayout layout;
    layout.parameters.dungeonWidth = 6;
    layout.parameters.dungeonLength = 3;
    layout.seed = 42;
    layout.rooms = {{0, 0, 3, 3}};
    layout.corridors = {{3, 1, 5, 2}};
    if (withWalls) {
        level::WallLayout walls;
        walls.recordRectangle({0, 0}, {3, 3});
        walls.recordRectangle({3, 1}, {5, 2});
        layout.walls = WallPieces{walls.horizontalWalls(), walls.verticalWalls(),
                                  walls.horizontalDoorways(), walls.verticalDoorways()};
    }
    return layout;
}

}  // namespace dungeon_tool::testing
