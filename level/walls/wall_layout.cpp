/*
 * Splits a rectangle into four runs, each a fixed line, a start and an exclusive end, bottom and
 * left first.
 */
#include "level/walls/wall_layout.h"

namespace level {

void WallLayout::recordRectangle(GridPoint bottomLeft, GridPoint topRight) {
    horizontal_.record({bottomLeft.z, bottomLeft.x, topRight.x});
    horizontal_.record({topRight.z, bottomLeft.x, topRight.x});
    vertical_.record({bottomLeft.x, bottomLeft.z, topRight.z});
    vertical_.record({topRight.x, bottomLeft.z, topRight.z});
}

}  // namespace level
