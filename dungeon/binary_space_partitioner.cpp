#include "dungeon/binary_space_partitioner.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "dungeon/grid_arithmetic.h"

namespace dungeon {
namespace {

/// Whether a span of the given extent can hold two parts of at least minimum each; exact in
/// 64 bits, so neither the extent nor twice the minimum can overflow.
bool holdsTwo(std::int32_t low, std::int32_t high, std::int32_t minimum) {
    return std::int64_t{high} - low >= 2 * std::int64_t{minimum};
}

/// An upper bound on the nodes of a partition, to size its lists once: one split per
/// iteration, and leaves no smaller than the minimums (or the dungeon) tiling the dungeon.
/// Capped, since a bound far above the truth would only claim address space.
std::size_t nodeBound(std::int64_t width, std::int64_t length, std::int32_t maxIterations,
                      std::int32_t roomWidthMin, std::int32_t roomLengthMin) {
    constexpr std::int64_t kCap = std::int64_t{1} << 20;
    std::int64_t bound = std::min(kCap, 1 + 2 * std::int64_t{std::max(maxIterations, 0)});
    if (width >= 1 && length >= 1 && roomWidthMin >= 1 && roomLengthMin >= 1) {
        const std::int64_t leaves = (width / std::min<std::int64_t>(roomWidthMin, width)) *
                                    (length / std::min<std::int64_t>(roomLengthMin, length));
        bound = std::min(bound, 2 * std::min(leaves, kCap) - 1);
    }
    return static_cast<std::size_t>(bound);
}

}  // namespace

BinarySpacePartitioner::BinarySpacePartitioner(std::int32_t dungeonWidth,
                                               std::int32_t dungeonLength,
                                               RandomSource& randomSource,
                                               std::weak_ptr<NodeBlockPool> blocks)
    : nodeStorage(std::make_shared<NodeArena>(std::move(blocks))),
      rootNode(RoomNode::Create({0, 0}, {dungeonWidth, dungeonLength}, nullptr, 0, nodeStorage)),
      random(randomSource) {}

std::vector<std::shared_ptr<RoomNode>> BinarySpacePartitioner::PrepareNodesCollection(
    std::int32_t maxIterations, std::int32_t roomWidthMin, std::int32_t roomLengthMin) {
    std::vector<std::shared_ptr<RoomNode>> listToReturn;
    Queue graph(listToReturn);
    const std::size_t bound = nodeBound(rootNode->Width(), rootNode->Length(), maxIterations,
                                        roomWidthMin, roomLengthMin);
    listToReturn.reserve(bound);
    nodeStorage->reserve(bound + bound / 2);  // and a corridor per split
    listToReturn.push_back(rootNode);
    graph.push(*rootNode);
    if (maxIterations < 1) {
        return listToReturn;
    }
    // Every space looked at counts, split or not, so maxIterations bounds the work whatever
    // the minimum sizes are.
    withInlinedDraws(random, [&](auto& source) {
        std::int32_t iterations = 0;
        while (!graph.empty()) {
            RoomNode& currentNode = graph.pop();
            ++iterations;
            if (holdsTwo(currentNode.BottomLeftAreaCorner.x, currentNode.TopRightAreaCorner.x,
                         roomWidthMin) ||
                holdsTwo(currentNode.BottomLeftAreaCorner.y, currentNode.TopRightAreaCorner.y,
                         roomLengthMin)) {
                SplitTheSpace(currentNode, listToReturn, roomLengthMin, roomWidthMin, graph,
                              source);
            }
            if (iterations >= maxIterations) {
                break;
            }
        }
    });
    return listToReturn;
}

template <typename Source>
void BinarySpacePartitioner::SplitTheSpace(RoomNode& currentSpace,
                                           std::vector<std::shared_ptr<RoomNode>>& listToReturn,
                                           std::int32_t roomLengthMin, std::int32_t roomWidthMin,
                                           Queue& graph, Source& randomSource) {
    const IntVec2 bottomLeft = currentSpace.BottomLeftAreaCorner;
    const IntVec2 topRight = currentSpace.TopRightAreaCorner;
    const Line line =
        GetLineDividingSpace(bottomLeft, topRight, roomWidthMin, roomLengthMin, randomSource);
    const std::int32_t depth = saturatingAdd(currentSpace.TreeLayerIndex, 1);
    // Every space of the tree is a node of the arena, and its handles share the arena's.
    const std::shared_ptr<Node> currentNode(nodeStorage, &currentSpace);
    // The first part is created first, so child 0 is always the left or bottom part.
    std::shared_ptr<RoomNode> firstPart;
    std::shared_ptr<RoomNode> secondPart;
    if (line.Orientation() == Orientation::Vertical) {
        const std::int32_t x = line.Coordinates().x;
        firstPart = RoomNode::Create(bottomLeft, {x, topRight.y}, currentNode, depth, nodeStorage);
        secondPart = RoomNode::Create({x, bottomLeft.y}, topRight, currentNode, depth, nodeStorage);
    } else {
        const std::int32_t y = line.Coordinates().y;
        firstPart = RoomNode::Create(bottomLeft, {topRight.x, y}, currentNode, depth, nodeStorage);
        secondPart = RoomNode::Create({bottomLeft.x, y}, topRight, currentNode, depth, nodeStorage);
    }
    AddNewNodeToCollections(listToReturn, graph, std::move(firstPart));
    AddNewNodeToCollections(listToReturn, graph, std::move(secondPart));
}

void BinarySpacePartitioner::AddNewNodeToCollections(
    std::vector<std::shared_ptr<RoomNode>>& listToReturn, Queue& graph,
    std::shared_ptr<RoomNode> node) {
    listToReturn.push_back(std::move(node));
    graph.push(*listToReturn.back());
}

template <typename Source>
Line BinarySpacePartitioner::GetLineDividingSpace(IntVec2 bottomLeftAreaCorner,
                                                  IntVec2 topRightAreaCorner,
                                                  std::int32_t roomWidthMin,
                                                  std::int32_t roomLengthMin,
                                                  Source& randomSource) {
    const bool lengthFits = holdsTwo(bottomLeftAreaCorner.y, topRightAreaCorner.y, roomLengthMin);
    const bool widthFits = holdsTwo(bottomLeftAreaCorner.x, topRightAreaCorner.x, roomWidthMin);
    Orientation orientation = Orientation::Horizontal;
    if (lengthFits && widthFits) {
        orientation =
            randomSource.range(0, 2) == 0 ? Orientation::Horizontal : Orientation::Vertical;
    } else if (widthFits) {
        orientation = Orientation::Vertical;
    }
    return Line(orientation,
                GetCoordinatesFororientation(orientation, bottomLeftAreaCorner, topRightAreaCorner,
                                             roomWidthMin, roomLengthMin, randomSource));
}

template <typename Source>
IntVec2 BinarySpacePartitioner::GetCoordinatesFororientation(
    Orientation orientation, IntVec2 bottomLeftAreaCorner, IntVec2 topRightAreaCorner,
    std::int32_t roomWidthMin, std::int32_t roomLengthMin, Source& randomSource) {
    if (orientation == Orientation::Vertical) {
        return {randomSource.range(saturatingAdd(bottomLeftAreaCorner.x, roomWidthMin),
                                   saturatingSub(topRightAreaCorner.x, roomWidthMin)),
                0};
    }
    return {0, randomSource.range(saturatingAdd(bottomLeftAreaCorner.y, roomLengthMin),
                                  saturatingSub(topRightAreaCorner.y, roomLengthMin))};
}

}  // namespace dungeon
