#include "dungeon/leaf_index.h"

#include <limits>

namespace dungeon {

bool LeafIndex::rebuild(const std::vector<std::shared_ptr<RoomNode>>& allNodes) {
    const std::size_t count = allNodes.size();
    positions.clear();
    if (count == 0 || count > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    positions.resize(count);
    // The only pass over the nodes themselves, which lie scattered in memory; everything after
    // works on the compact arrays. It replays the breadth-first walk over the list: the
    // children of each node must be the next two entries not yet claimed.
    leavesInListOrder.clear();
    leavesInListOrder.reserve(count / 2 + 1);  // a binary tree of n nodes has (n + 1) / 2 leaves
    std::size_t next = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const RoomNode& node = *allNodes[i];
        Position& position = positions[i];
        position.depth = node.TreeLayerIndex;
        position.leafCount = 1;
        if (node.childCount() == 0) {
            position.firstChild = 0;
            leavesInListOrder.push_back(LeafSnapshot::of(node, static_cast<std::uint32_t>(i)));
            continue;
        }
        if (node.childCount() != 2 || next + 2 > count ||
            allNodes[next].get() != &node.childAt(0) ||
            allNodes[next + 1].get() != &node.childAt(1)) {
            positions.clear();
            return false;
        }
        position.firstChild = static_cast<std::uint32_t>(next);
        next += 2;
    }
    if (next != count) {
        positions.clear();
        return false;
    }
    // Children come after their parent, so counts go bottom-up and runs top-down.
    for (std::size_t i = count; i-- > 0;) {
        Position& position = positions[i];
        if (const std::uint32_t child = position.firstChild; child != 0) {
            position.leafCount = positions[child].leafCount + positions[child + 1].leafCount;
        }
    }
    // Every entry is overwritten below; a copy sizes the array faster than making empty ones.
    leaves = leavesInListOrder;
    positions[0].firstLeaf = 0;
    std::size_t leafInListOrder = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Position& position = positions[i];
        if (const std::uint32_t child = position.firstChild; child != 0) {
            positions[child].firstLeaf = position.firstLeaf;
            positions[child + 1].firstLeaf = position.firstLeaf + positions[child].leafCount;
        } else {
            leaves[position.firstLeaf] = leavesInListOrder[leafInListOrder++];
        }
    }
    LeafBlockBounds::boundBlocksOf(leaves, blocks);
    return true;
}

}  // namespace dungeon
