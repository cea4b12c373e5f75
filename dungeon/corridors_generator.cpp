#include "dungeon/corridors_generator.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "dungeon/corridor_node.h"
#include "dungeon/leaf_index.h"

namespace dungeon {
namespace {

/// Hands every list position to visit, ordered by depth (TreeLayerIndex) descending; equal
/// depths keep their list order, and with it the order of the draws. A partition's list is
/// already ordered by depth ascending, so its runs of equal depth are just taken last to first.
template <typename DepthAt, typename Visit>
void visitDeepestFirst(std::size_t count, DepthAt depthAt, Visit visit) {
    bool ascending = true;
    for (std::size_t i = 1; i < count && ascending; ++i) {
        ascending = depthAt(i - 1) <= depthAt(i);
    }
    if (!ascending) {
        std::vector<std::size_t> positions(count);
        std::iota(positions.begin(), positions.end(), std::size_t{0});
        std::stable_sort(positions.begin(), positions.end(),
                         [&](std::size_t a, std::size_t b) { return depthAt(a) > depthAt(b); });
        for (const std::size_t position : positions) {
            visit(position);
        }
        return;
    }
    std::size_t runEnd = count;
    while (runEnd > 0) {
        std::size_t runStart = runEnd - 1;
        while (runStart > 0 && depthAt(runStart - 1) == depthAt(runStart)) {
            --runStart;
        }
        for (std::size_t position = runStart; position < runEnd; ++position) {
            visit(position);
        }
        runEnd = runStart;
    }
}

}  // namespace

CorridorsGenerator::CorridorsGenerator(RandomSource& randomSource) : random(randomSource) {}

CorridorsGenerator::CorridorsGenerator(RandomSource& randomSource,
                                       std::shared_ptr<NodeArena> nodeArena)
    : random(randomSource), arena(std::move(nodeArena)) {}

std::vector<std::shared_ptr<Node>> CorridorsGenerator::CreateCorridor(
    const std::vector<std::shared_ptr<RoomNode>>& allNodesCollection, std::int32_t corridorWidth) {
    std::vector<std::shared_ptr<Node>> corridors;
    corridors.reserve(allNodesCollection.size() / 2);
    // A partition's own list is indexed once, so no corridor has to walk its subtrees and the
    // nodes are not visited again; any other list of nodes is served by walking them.
    // The index is kept per thread, so that the next layout reuses its memory: fresh pages for
    // the megabytes of a large one would cost more than indexing it.
    thread_local LeafIndex index;
    if (index.rebuild(allNodesCollection)) {
        const auto depthAt = [](std::size_t i) { return index.depthOf(i); };
        visitDeepestFirst(index.size(), depthAt, [&](std::size_t position) {
            const std::size_t firstChild = index.firstChildOf(position);
            if (firstChild == 0) {
                return;
            }
            const CorridorNode::IndexedLeaves leaves(index.leavesUnder(firstChild),
                                                     index.leavesUnder(firstChild + 1));
            corridors.push_back(makeNode<CorridorNode>(arena, allNodesCollection[firstChild],
                                                       allNodesCollection[firstChild + 1],
                                                       corridorWidth, leaves, random));
        });
        return corridors;
    }
    const auto depthAt = [&](std::size_t i) { return allNodesCollection[i]->TreeLayerIndex; };
    visitDeepestFirst(allNodesCollection.size(), depthAt, [&](std::size_t position) {
        const RoomNode& node = *allNodesCollection[position];
        if (node.childCount() >= 2) {
            corridors.push_back(makeNode<CorridorNode>(arena, node.childHandle(0),
                                                       node.childHandle(1), corridorWidth, random));
        }
    });
    return corridors;
}

}  // namespace dungeon
