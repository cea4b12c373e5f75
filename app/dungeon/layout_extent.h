#pragma once

#include <cstdint>

#include "app/dungeon/collected_layout.h"

namespace dungeon_tool {

/// The area every picture of a layout covers: the dungeon rectangle and every floor rectangle,
/// since a corridor may reach past the dungeon's border. Unit: grid cells.
struct LayoutExtent {
    std::int64_t minX = 0;
    std::int64_t minY = 0;
    std::int64_t maxX = 0;
    std::int64_t maxY = 0;

    std::int64_t width() const { return maxX - minX; }
    std::int64_t length() const { return maxY - minY; }
};

LayoutExtent extentOf(const CollectedLayout& layout);

/// The rectangle with its corners put in order, for drawing.
struct OrderedRectangle {
    std::int64_t minX, minY, maxX, maxY;
};
OrderedRectangle ordered(const FloorRectangle& floor);

}  // namespace dungeon_tool
