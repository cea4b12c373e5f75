#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dungeon/leaf_run.h"
#include "dungeon/leaf_snapshot.h"
#include "dungeon/room_node.h"

namespace dungeon {

/// The leaves under every node of one partition, each node's leaves one contiguous run, built
/// in linear time. It applies to a node list that is exactly the breadth-first listing of the
/// tree under its first node, as the partitioner produces it: then a node's breadth-first leaf
/// order is the order of list positions, so a leaf's list position serves as its rank in every
/// subtree that holds it.
class LeafIndex {
  public:
    /// Indexes allNodes in place of what was indexed before, reusing the memory; returns
    /// whether allNodes is such a listing (when not, the index is left unusable).
    bool rebuild(const std::vector<std::shared_ptr<RoomNode>>& allNodes);

    /// The leaves under allNodes[position], the node itself if it is a leaf.
    LeafRun leavesUnder(std::size_t position) const {
        const Position& p = positions[position];
        return LeafRun(leaves, blocks, p.firstLeaf, p.leafCount);
    }

    /// Position of the first child of allNodes[position]; the second follows it. 0 for a leaf.
    std::size_t firstChildOf(std::size_t position) const { return positions[position].firstChild; }

    /// TreeLayerIndex of allNodes[position], read once with everything else.
    std::int32_t depthOf(std::size_t position) const { return positions[position].depth; }
    std::size_t size() const { return positions.size(); }

  private:
    /// What the corridors need of one list position, together, since they read it all at once.
    struct Position {
        std::uint32_t firstChild;  ///< 0 for a leaf
        std::uint32_t firstLeaf;   ///< start of its run of leaves
        std::uint32_t leafCount;   ///< length of its run of leaves
        std::int32_t depth;
    };

    std::vector<LeafSnapshot> leaves;             ///< depth-first, so every subtree is one run
    std::vector<LeafSnapshot> leavesInListOrder;  ///< working list of rebuild
    std::vector<LeafBlockBounds> blocks;          ///< of leaves
    std::vector<Position> positions;              ///< per list position
};

}  // namespace dungeon
