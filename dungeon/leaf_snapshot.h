#pragma once

#include <cstdint>

#include "dungeon/grid_types.h"
#include "dungeon/node.h"

namespace dungeon {

/// The corners of one leaf as the corridor placement reads them, copied so that scanning the
/// leaves of a large structure runs through one compact array instead of the scattered nodes.
/// rank orders the leaves as the structure's breadth-first leaf walk would list them (smaller
/// first); the snapshots themselves may come in any order.
struct LeafSnapshot {
    std::uint32_t rank = 0;
    IntVec2 BottomLeftAreaCorner;
    IntVec2 BottomRightAreaCorner;
    IntVec2 TopRightAreaCorner;
    IntVec2 TopLeftAreaCorner;

    static LeafSnapshot of(const Node& node, std::uint32_t rank) {
        return {rank, node.BottomLeftAreaCorner, node.BottomRightAreaCorner,
                node.TopRightAreaCorner, node.TopLeftAreaCorner};
    }
};

}  // namespace dungeon
