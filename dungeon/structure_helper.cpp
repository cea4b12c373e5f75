#include "dungeon/structure_helper.h"

#include <algorithm>

#include "dungeon/grid_arithmetic.h"

namespace dungeon {
namespace {

/// Breadth-first walk under parentNode (which must have children) that hands every leaf to
/// visit, as child `index` of `parent`, in the order it is dequeued.
template <typename Visit>
void visitLowestLeafes(const Node& parentNode, Visit visit) {
    struct Entry {
        const Node* parent;
        std::size_t index;
    };
    // Kept per thread: the queue of a large tree runs to megabytes, whose fresh pages would
    // cost more than the walk. A visit may not walk again on the same thread.
    thread_local std::vector<Entry> queue;
    queue.clear();
    for (std::size_t i = 0; i < parentNode.childCount(); ++i) {
        queue.push_back({&parentNode, i});
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [parent, index] = queue[next];
        const Node& node = parent->childAt(index);
        if (node.childCount() == 0) {
            visit(*parent, index);
            continue;
        }
        for (std::size_t i = 0; i < node.childCount(); ++i) {
            queue.push_back({&node, i});
        }
    }
}

}  // namespace

std::vector<std::shared_ptr<Node>> StructureHelper::TraverseGraphToExtractLowestLeafes(
    const std::shared_ptr<Node>& parentNode) {
    if (!parentNode) {
        return {};
    }
    if (parentNode->childCount() == 0) {
        return {parentNode};
    }
    std::vector<std::shared_ptr<Node>> leaves;
    // A leaf of the arena that parentNode's handle shares is kept alive by that handle too, so
    // its handle is made from it instead of from the arena's own, which would need a lookup.
    NodeArena* const arena = parentNode->storage();
    const bool handleSharesArena = arena != nullptr && arena->owns(parentNode);
    if (arena != nullptr && parentNode->Parent.expired()) {
        // A root's tree is its arena's, whose n nodes, split in two, have (n + 1) / 2 leaves at
        // most: the list is sized once instead of growing through copies.
        leaves.reserve((arena->nodeCount() + 1) / 2);
    }
    visitLowestLeafes(*parentNode, [&](const Node& parent, std::size_t index) {
        const Node& leaf = parent.childAt(index);
        if (handleSharesArena && leaf.storage() == arena) {
            // The walk only reads the tree; the handle gives the caller what is theirs to change.
            leaves.emplace_back(parentNode, const_cast<Node*>(&leaf));
        } else {
            leaves.push_back(parent.childHandle(index));
        }
    });
    return leaves;
}

void StructureHelper::collectLowestLeafes(const Node& parentNode,
                                          std::vector<const Node*>& leaves) {
    if (parentNode.childCount() == 0) {
        leaves.push_back(&parentNode);
        return;
    }
    visitLowestLeafes(parentNode, [&leaves](const Node& parent, std::size_t index) {
        leaves.push_back(&parent.childAt(index));
    });
}

StructureHelper::CornerBands StructureHelper::bandsOf(IntVec2 boundaryLeftPoint,
                                                      IntVec2 boundaryRightPoint,
                                                      float pointModifier, std::int32_t offset) {
    const auto bandOf = [pointModifier, offset](std::int32_t lowEdge, std::int32_t highEdge) {
        const std::int32_t low = saturatingAdd(lowEdge, offset);
        const std::int32_t high = saturatingSub(highEdge, offset);
        const float span = static_cast<float>(std::int64_t{high} - low);
        return CornerBand{low, truncateToGrid(span * pointModifier + static_cast<float>(low)),
                          high};
    };
    return {bandOf(boundaryLeftPoint.x, boundaryRightPoint.x),
            bandOf(boundaryLeftPoint.y, boundaryRightPoint.y)};
}

IntVec2 StructureHelper::CalculateMiddlePoint(IntVec2 a, IntVec2 b) {
    return {middleOf(a.x, b.x), middleOf(a.y, b.y)};
}

}  // namespace dungeon
