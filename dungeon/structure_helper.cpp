#include "dungeon/structure_helper.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "dungeon/grid_arithmetic.h"

namespace dungeon {
namespace {

/// Breadth-first walk that uses the output buffer as its queue: every node under parentNode
/// is appended in visiting order, then the inner nodes are squeezed out, leaving the leaves in
/// the order they were dequeued. Entry is a raw observer or an owning pointer.
template <typename Entry>
void appendLowestLeafes(const Node& parentNode, Entry self, std::vector<Entry>& buffer) {
    if (parentNode.ChildrenNodeList().empty()) {
        buffer.push_back(std::move(self));
        return;
    }
    const auto pushChildren = [&buffer](const Node& node) {
        for (const std::shared_ptr<Node>& child : node.ChildrenNodeList()) {
            if constexpr (std::is_pointer_v<Entry>) {
                buffer.push_back(child.get());
            } else {
                buffer.push_back(child);
            }
        }
    };
    const std::size_t start = buffer.size();
    pushChildren(parentNode);
    for (std::size_t i = start; i < buffer.size(); ++i) {
        const Node& node = *buffer[i];  // the node outlives any reallocation of buffer
        pushChildren(node);
    }
    const auto firstInner = std::remove_if(
        buffer.begin() + static_cast<std::ptrdiff_t>(start), buffer.end(),
        [](const Entry& entry) { return !entry->ChildrenNodeList().empty(); });
    buffer.erase(firstInner, buffer.end());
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
    std::vector<std::shared_ptr<Node>> leaves;
    if (parentNode) {
        appendLowestLeafes(*parentNode, parentNode, leaves);
    }
    return leaves;
}

void StructureHelper::collectLowestLeafes(const Node& parentNode,
                                          std::vector<const Node*>& leaves) {
    appendLowestLeafes(parentNode, &parentNode, leaves);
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
