#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/node.h"
#include "dungeon/node_arena.h"
#include "dungeon/random_source.h"
#include "dungeon/room_node.h"
#include "dungeon/standard_random_source.h"

namespace dungeon {

/// Joins the two children of every split with one corridor, deepest splits first.
class CorridorsGenerator {
  public:
    explicit CorridorsGenerator(RandomSource& random = defaultRandomSource());
    /// Stores the corridors in `arena` (when given), the tree's storage as a rule.
    CorridorsGenerator(RandomSource& random, std::shared_ptr<NodeArena> arena);

    /// allNodesCollection: every node of a partition after room placement. Returns one
    /// CorridorNode per node with two children, ordered by depth (deepest first) and then by
    /// the list's order. A node with a single child has nothing to join and is skipped.
    std::vector<std::shared_ptr<Node>> CreateCorridor(
        const std::vector<std::shared_ptr<RoomNode>>& allNodesCollection,
        std::int32_t corridorWidth);

  private:
    RandomSource& random;
    std::shared_ptr<NodeArena> arena;
};

}  // namespace dungeon
