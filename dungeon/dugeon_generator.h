#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/node.h"
#include "dungeon/node_arena.h"
#include "dungeon/random_source.h"
#include "dungeon/room_node.h"

namespace dungeon {

/// Entry point of the layout generator: partition, rooms, corridors, in one call.
class DugeonGenerator {
  public:
    /// random must outlive the generator.
    DugeonGenerator(std::int32_t dungeonWidth, std::int32_t dungeonLength, RandomSource& random);
    /// Draws from defaultRandomSource().
    DugeonGenerator(std::int32_t dungeonWidth, std::int32_t dungeonLength);

    /// A new layout: the rooms in breadth-first leaf order, then the corridors, deepest split
    /// first; n rooms come with n - 1 corridors, so rooms = (size + 1) / 2. Holding any entry
    /// keeps the whole layout alive (tree, rooms and corridors), so Parent and a corridor's
    /// structures stay readable as long as the list or one of its entries is held.
    std::vector<std::shared_ptr<Node>> CalculateDungeon(
        std::int32_t maxIterations, std::int32_t roomWidthMin, std::int32_t roomLengthMin,
        float roomBottomCornerModifier, float roomTopCornerMidifier, std::int32_t roomOffset,
        std::int32_t corridorWidth);

  private:
    /// The memory of the layouts let go of, for the next ones.
    std::shared_ptr<NodeBlockPool> nodeBlocks = std::make_shared<NodeBlockPool>();
    std::vector<std::shared_ptr<RoomNode>> allNodesCollection;
    std::int32_t dungeonWidth;
    std::int32_t dungeonLength;
    RandomSource& random;
};

}  // namespace dungeon
