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
    std::vector<Entry> queue;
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

/// The lower bound, split point and upper bound of one axis of a space shrunk by offset.
struct Band {
    std::int32_t low;
    std::int32_t split;
    std::int32_t high;
};

Band bandOf(std::int32_t lowEdge, std::int32_t highEdge, float pointModifier, std::int32_t offset) {
    const std::int32_t low = saturatingAdd(lowEdge, offset);
    const std::int32_t high = saturatingSub(highEdge, offset);
    const float span = static_cast<float>(std::int64_t{high} - low);
    return {low, truncateToGrid(span * pointModifier + static_cast<float>(low)), high};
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
    visitLowestLeafes(*parentNode, [&leaves](const Node& parent, std::size_t index) {
        leaves.push_back(parent.childHandle(index));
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

IntVec2 StructureHelper::CalculateMiddlePoint(IntVec2 a, IntVec2 b) {
    return {middleOf(a.x, b.x), middleOf(a.y, b.y)};
}

IntVec2 StructureHelper::GenerateBottomLeftCornerBetween(IntVec2 boundaryLeftPoint,
                                                         IntVec2 boundaryRightPoint,
                                                         float pointModifier, std::int32_t offset,
                                                         RandomSource& random) {
    const Band x = bandOf(boundaryLeftPoint.x, boundaryRightPoint.x, pointModifier, offset);
    const Band y = bandOf(boundaryLeftPoint.y, boundaryRightPoint.y, pointModifier, offset);
    const std::int32_t cornerX = random.range(x.low, x.split);
    return {cornerX, random.range(y.low, y.split)};
}

IntVec2 StructureHelper::GenerateTopRightCornerBetween(IntVec2 boundaryLeftPoint,
                                                       IntVec2 boundaryRightPoint,
                                                       float pointModifier, std::int32_t offset,
                                                       RandomSource& random) {
    const Band x = bandOf(boundaryLeftPoint.x, boundaryRightPoint.x, pointModifier, offset);
    const Band y = bandOf(boundaryLeftPoint.y, boundaryRightPoint.y, pointModifier, offset);
    const std::int32_t cornerX = random.range(x.split, x.high);
    return {cornerX, random.range(y.split, y.high)};
}

}  // namespace dungeon
