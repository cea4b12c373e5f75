#include "dungeon/leaf_index.h"

#include <limits>

namespace dungeon {

std::optional<LeafIndex> LeafIndex::build(const std::vector<std::shared_ptr<RoomNode>>& allNodes) {
    const std::size_t count = allNodes.size();
    if (count == 0 || count > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    LeafIndex index;
    index.firstChild.assign(count, 0);
    index.depth.resize(count);
    // The only pass over the nodes themselves, which lie scattered in memory; everything after
    // works on the compact arrays. It replays the breadth-first walk over the list: the
    // children of each node must be the next two entries not yet claimed.
    std::vector<LeafSnapshot> leavesInListOrder;
    leavesInListOrder.reserve(count / 2 + 1);  // a binary tree of n nodes has (n + 1) / 2 leaves
    std::size_t next = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const RoomNode& node = *allNodes[i];
        index.depth[i] = node.TreeLayerIndex;
        if (node.childCount() == 0) {
            leavesInListOrder.push_back(LeafSnapshot::of(node, static_cast<std::uint32_t>(i)));
            continue;
        }
        if (node.childCount() != 2 || next + 2 > count ||
            allNodes[next].get() != &node.childAt(0) ||
            allNodes[next + 1].get() != &node.childAt(1)) {
            return std::nullopt;
        }
        index.firstChild[i] = static_cast<std::uint32_t>(next);
        next += 2;
    }
    if (next != count) {
        return std::nullopt;
    }
    // Children come after their parent, so counts go bottom-up and runs top-down.
    index.leafCount.assign(count, 1);
    for (std::size_t i = count; i-- > 0;) {
        if (const std::uint32_t child = index.firstChild[i]; child != 0) {
            index.leafCount[i] = index.leafCount[child] + index.leafCount[child + 1];
        }
    }
    index.firstLeaf.assign(count, 0);
    // Every entry is overwritten below; a copy sizes the array faster than making empty ones.
    index.leaves = leavesInListOrder;
    std::size_t leafInListOrder = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (const std::uint32_t child = index.firstChild[i]; child != 0) {
            index.firstLeaf[child] = index.firstLeaf[i];
            index.firstLeaf[child + 1] = index.firstLeaf[i] + index.leafCount[child];
        } else {
            index.leaves[index.firstLeaf[i]] = leavesInListOrder[leafInListOrder++];
        }
    }
    index.blocks = LeafBlockBounds::of(index.leaves);
    return index;
}

}  // namespace dungeon
