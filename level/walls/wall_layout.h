#pragma once

#include <cstdint>
#include <vector>

#include "level/walls/grid_point.h"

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
/// step from it) would give. Recording only appends; the first query after new records sorts
/// them by step once (see groupRecordsByStep), so the whole costs the same per record for a
/// room as for a level of four thousand units a side.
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
        void record(GridPoint step) {
            steps_.push_back(step);
            settled_ = false;
        }
        std::vector<GridPoint> walls() const { return stepsWhere(kKeepsWall); }
        const std::vector<GridPoint>& doors() const;
        std::vector<GridPoint> doorways() const { return stepsWhere(kOpensDoorway); }
        std::int64_t records() const { return static_cast<std::int64_t>(steps_.size()); }

      private:
        /// What a record turned out to do, as bits.
        enum Role : std::uint8_t {
            kKeepsWall = 1,     ///< the last record of a step recorded an odd number of times
            kClosesDoor = 2,    ///< an even-numbered record of its step
            kOpensDoorway = 4,  ///< the second record of a step recorded an even number of times
        };

        /// Works out the role of every record, if records came since the last time.
        void settle() const;
        /// The steps of the records with `role`, in record order.
        std::vector<GridPoint> stepsWhere(Role role) const;
        std::vector<GridPoint> stepsWhereSettled(Role role) const;

        std::vector<GridPoint> steps_;  ///< every record, in order
        mutable std::vector<std::uint8_t> roles_;
        mutable std::vector<GridPoint> doors_;
        mutable bool settled_ = true;
    };

    StepLists horizontal_;
    StepLists vertical_;
};

}  // namespace level
