#pragma once

#include <string>

#include "app/dungeon/collected_layout.h"

namespace dungeon_tool {

/// A text map of the layout, highest y in the top row: a summary line, the map, a legend.
/// Without walls every character is one grid cell. With walls the grid lines get rows and
/// columns of their own (a room 3 cells wide is 7 characters wide with its walls), so that
/// a wall piece or a doorway sits between the cells it separates.
std::string renderAsciiMap(const CollectedLayout& layout);

}  // namespace dungeon_tool
