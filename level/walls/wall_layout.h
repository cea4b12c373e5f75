#pragma once

#include <cstdint>
#include <vector>

#include "level/walls/grid_point.h"
#include "level/walls/grid_point_index.h"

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
/// step from it) would give, but each record costs constant time on average. The wall and
/// doorway lists are assembled on each call, in time linear in the records so far.
class WallLayout {
  public:
    /// Records the four edges of the rectangle from `bottomLeft` to `topRight`: bottom, top,
    /// left, right, each from its low end up to one unit before its high end. A rectangle with
    /// a corner below or left of the other contributes only the edges whose ranges are not
    /// empty.
    void recordRectangle(GridPoint bottomLeft, GridPoint topRight);

    /// Steps along x (bottom and top edges) that get a wall piece, in placement order.
    std::vector<GridPoint> horizontalWalls() const { return horizontal_.walls(); }
    /// Steps along z (left and right edges) that get a wall piece, in placement order.
    std::vector<GridPoint> verticalWalls() const { return vertical_.walls(); }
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
    /// The wall and door lists of one orientation.
    class StepLists {
      public:
        void record(GridPoint step);
        std::vector<GridPoint> walls() const;
        const std::vector<GridPoint>& doors() const { return doors_; }
        std::vector<GridPoint> doorways() const;
        std::int64_t records() const { return records_; }

      private:
        struct Entry {
            GridPoint step;
            bool live = true;  ///< false once a later record opened the step again
        };

        /// The entry of `step` that still has its wall, if any.
        const Entry* liveEntry(GridPoint step) const;

        std::vector<Entry> entries_;  ///< wall list in append order, removed steps marked dead
        GridPointIndex latestEntry_;  ///< step -> its most recent entry, live or dead
        std::size_t liveCount_ = 0;
        std::vector<GridPoint> doors_;
        std::int64_t records_ = 0;
    };

    StepLists horizontal_;
    StepLists vertical_;
};

}  // namespace level
