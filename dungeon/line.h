#pragma once

#include "dungeon/grid_types.h"
#include "dungeon/orientation.h"

namespace dungeon {

/// The dividing line of one split. A horizontal line uses only Coordinates().y, a vertical one
/// only Coordinates().x; the other component is 0.
class Line {
  public:
    Line(dungeon::Orientation orientationValue, IntVec2 coordinatesValue)
        : orientation(orientationValue), coordinates(coordinatesValue) {}

    dungeon::Orientation Orientation() const { return orientation; }
    void Orientation(dungeon::Orientation value) { orientation = value; }
    IntVec2 Coordinates() const { return coordinates; }
    void Coordinates(IntVec2 value) { coordinates = value; }

  private:
    dungeon::Orientation orientation;
    IntVec2 coordinates;
};

}  // namespace dungeon
