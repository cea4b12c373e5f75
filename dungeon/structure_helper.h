#pragma once

#include <memory>
#include <vector>

#include "dungeon/grid_types.h"
#include "dungeon/node.h"
#include "dungeon/random_source.h"
#include "dungeon/standard_random_source.h"

namespace dungeon {

/// Stateless helpers shared by the partition, the room placement and the corridors.
class StructureHelper {
  public:
    StructureHelper() = delete;

    /// The leaves under parentNode in breadth-first order (shallower first, then child order);
    /// a node without children yields itself.
    static std::vector<std::shared_ptr<Node>> TraverseGraphToExtractLowestLeafes(
        const std::shared_ptr<Node>& parentNode);

    /// The same leaves as raw observers, appended to leaves so that a caller can reuse one
    /// buffer's capacity; for callers that keep the tree alive themselves.
    static void collectLowestLeafes(const Node& parentNode, std::vector<const Node*>& leaves);

    /// Component-wise (a + b) / 2 in single precision, truncated toward zero.
    static IntVec2 CalculateMiddlePoint(IntVec2 a, IntVec2 b);

    /// A room's bottom-left corner drawn in the lower band of a space: x from
    /// [left.x + offset, split) and then y likewise, where the split lies pointModifier of
    /// the way across the free span.
    static IntVec2 GenerateBottomLeftCornerBetween(IntVec2 boundaryLeftPoint,
                                                   IntVec2 boundaryRightPoint, float pointModifier,
                                                   std::int32_t offset,
                                                   RandomSource& random = defaultRandomSource());

    /// A room's top-right corner drawn in the upper band: x from [split, right.x - offset),
    /// then y likewise.
    static IntVec2 GenerateTopRightCornerBetween(IntVec2 boundaryLeftPoint,
                                                 IntVec2 boundaryRightPoint, float pointModifier,
                                                 std::int32_t offset,
                                                 RandomSource& random = defaultRandomSource());
};

}  // namespace dungeon
