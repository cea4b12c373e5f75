#include "dungeon/corridors_generator.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "dungeon/corridor_node.h"
#include "dungeon/leaf_index.h"

namespace dungeon {
namespace {

/// List positions ordered by TreeLayerIndex descending; equal depths keep their list order,
/// and with it the order of the draws. A partition's list is already ordered by depth
/// ascending, so its runs of equal depth are just taken last to first.
std::vector<std::size_t> deepestFirst(const std::vector<std::shared_ptr<RoomNode>>& nodes) {
    const auto depthBefore = [&nodes](std::size_t a, std::size_t b) {
        return nodes[a]->TreeLayerIndex < nodes[b]->TreeLayerIndex;
    };
    std::vector<std::size_t> positions(nodes.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    if (!std::is_sorted(positions.begin(), positions.end(), depthBefore)) {
        std::stable_sort(positions.begin(), positions.end(),
                         [&](std::size_t a, std::size_t b) { return depthBefore(b, a); });
        return positions;
    }
    std::vector<std::size_t> order;
    order.reserve(nodes.size());
    std::size_t runEnd = nodes.size();
    while (runEnd > 0) {
        std::size_t runStart = runEnd - 1;
        while (runStart > 0 && !depthBefore(runStart - 1, runStart)) {
            --runStart;
        }
        order.insert(order.end(), positions.begin() + static_cast<std::ptrdiff_t>(runStart),
                     positions.begin() + static_cast<std::ptrdiff_t>(runEnd));
        runEnd = runStart;
    }
    return order;
}

}  // namespace

CorridorsGenerator::CorridorsGenerator(RandomSource& randomSource) : random(randomSource) {}

std::vector<std::shared_ptr<Node>> CorridorsGenerator::CreateCorridor(
    const std::vector<std::shared_ptr<RoomNode>>& allNodesCollection, std::int32_t corridorWidth) {
    // A partition's own list is indexed once, so no corridor has to walk its subtrees; any
    // other list of nodes is served by walking them.
    const std::optional<LeafIndex> index = LeafIndex::build(allNodesCollection);
    std::vector<std::shared_ptr<Node>> corridors;
    corridors.reserve(allNodesCollection.size() / 2);
    for (const std::size_t position : deepestFirst(allNodesCollection)) {
        if (index) {
            // The index knows the children's list positions, so leaves need no visit here.
            const std::size_t firstChild = index->firstChildOf(position);
            if (firstChild == 0) {
                continue;
            }
            const CorridorNode::IndexedLeaves leaves(index->leavesUnder(firstChild),
                                                     index->leavesUnder(firstChild + 1));
            corridors.push_back(std::make_shared<CorridorNode>(allNodesCollection[firstChild],
                                                               allNodesCollection[firstChild + 1],
                                                               corridorWidth, leaves, random));
            continue;
        }
        const std::vector<std::shared_ptr<Node>>& children =
            allNodesCollection[position]->ChildrenNodeList();
        if (children.size() >= 2) {
            corridors.push_back(
                std::make_shared<CorridorNode>(children[0], children[1], corridorWidth, random));
        }
    }
    return corridors;
}

}  // namespace dungeon
