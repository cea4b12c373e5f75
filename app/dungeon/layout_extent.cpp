/*
 * Finds the area that a layout's pictures cover, sorting each rectangle's corners first so that
 * inverted ones count correctly.
 */
#include "app/dungeon/layout_extent.h"

#include <algorithm>

namespace dungeon_tool {

OrderedRectangle ordered(const FloorRectangle& floor) {
    return {std::min(floor.left, floor.right), std::min(floor.bottom, floor.top),
            std::max(floor.left, floor.right), std::max(floor.bottom, floor.top)};
}

LayoutExtent extentOf(const CollectedLayout& layout) {
    // Starting from the dungeon rectangle keeps its full size even without floors, and the area
    // can only grow: a corridor reaching x = -2 moves minX from 0 to -2.
    LayoutExtent extent{0, 0, layout.parameters.dungeonWidth, layout.parameters.dungeonLength};
    for (const auto* list : {&layout.rooms, &layout.corridors}) {
        for (const FloorRectangle& floor : *list) {
            const OrderedRectangle r = ordered(floor);
            extent.minX = std::min(extent.minX, r.minX);
            extent.minY = std::min(extent.minY, r.minY);
            extent.maxX = std::max(extent.maxX, r.maxX);
            extent.maxY = std::max(extent.maxY, r.maxY);
        }
    }
    return extent;
}

}  // namespace dungeon_tool
