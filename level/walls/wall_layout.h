#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/walls/grid_point.h"
#include "level/walls/step_lists.h"

namespace level {

/// Decides where wall pieces and doorways go for a sequence of floor rectangles.
///
/// Every unit step of a rectangle's edges is recorded. A step recorded an odd number of times
/// keeps a wall piece, a step recorded an even number of times is an opening, and every second
/// record of a step adds it to the door list once more. A step is named by the grid point where
/// it begins: on a horizontal edge the step from x to x + 1 at that z, on a vertical edge the
/// step from z to z + 1 at that x. Horizontal and vertical steps never cancel each other.
///
/// The lists come out in the order that appending to a plain list (and removing a repeated
/// step from it) would give. An edge is recorded as one run of steps, and the first query
/// after new records sorts the runs once (see StepLists), so the whole costs about the same per
/// step for a room as for a level of four thousand units a side.
class WallLayout {
  public:
    /// Records the four edges of the rectangle from `bottomLeft` to `topRight`: bottom, top,
    /// left, right, each from its low end up to one unit before its high end. A rectangle with
    /// a corner below or left of the other contributes only the edges whose ranges are not
    /// empty.
    void recordRectangle(GridPoint bottomLeft, GridPoint topRight);
    /// Makes room for `rectangles` more rectangles, for a caller that knows how many will come.
    void reserve(std::size_t rectangles) {
        horizontal_.reserve(2 * rectangles);
        vertical_.reserve(2 * rectangles);
    }

    /// Steps along x (bottom and top edges) that get a wall piece, in placement order.
    std::vector<GridPoint> horizontalWalls() const { return horizontal_.walls(); }
    /// Steps along z (left and right edges) that get a wall piece, in placement order.
    std::vector<GridPoint> verticalWalls() const { return vertical_.walls(); }
    /// Calls `visit(GridPoint)` for each step of horizontalWalls(), in that order, without
    /// making the list (the level builder places its pieces so).
    template <typename Visit>
    void forEachHorizontalWall(Visit&& visit) const {
        horizontal_.forEachWall(visit);
    }
    /// Calls `visit(GridPoint)` for each step of verticalWalls(), in that order.
    template <typename Visit>
    void forEachVerticalWall(Visit&& visit) const {
        vertical_.forEachWall(visit);
    }
    /// Steps along x that were closed by a second record, one entry per such record.
    const std::vector<GridPoint>& horizontalDoors() const { return horizontal_.doors(); }
    /// Steps along z that were closed by a second record, one entry per such record.
    const std::vector<GridPoint>& verticalDoors() const { return vertical_.doors(); }

    /// The openings along x: steps recorded an even number of times (so without a wall piece),
    /// each once, in the order they were first opened.
    std::vector<GridPoint> horizontalDoorways() const { return horizontal_.doorways(); }
    /// The openings along z, as horizontalDoorways.
    std::vector<GridPoint> verticalDoorways() const { return vertical_.doorways(); }

    /// Number of step records so far, over both orientations.
    std::int64_t recordedSteps() const { return horizontal_.records() + vertical_.records(); }

  private:
    StepLists horizontal_{StepLists::Along::x};
    StepLists vertical_{StepLists::Along::z};
};

}  // namespace level
