#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/node.h"
#include "dungeon/random_source.h"
#include "dungeon/room_node.h"
#include "dungeon/standard_random_source.h"

namespace dungeon {

/// Turns every leaf space into a room drawn inside it, written into the leaf node itself.
class RoomGenerator {
  public:
    /// The three values are kept for reference only; room placement does not read them.
    RoomGenerator(std::int32_t maxIterations, std::int32_t roomLengthMin, std::int32_t roomWidthMin,
                  RandomSource& random = defaultRandomSource());

    /// Overwrites the corners of every space (each a leaf RoomNode) with its room and returns
    /// the same nodes in the same order. Draws per space: bottom-left x, y, top-right x, y.
    std::vector<std::shared_ptr<RoomNode>> GenerateRoomsInGivenSpaces(
        const std::vector<std::shared_ptr<Node>>& roomSpaces, float roomBottomCornerModifier,
        float roomTopCornerMidifier, std::int32_t roomOffset);

  private:
    std::int32_t maxIterations;
    std::int32_t roomLengthMin;
    std::int32_t roomWidthMin;
    RandomSource& random;
};

}  // namespace dungeon
