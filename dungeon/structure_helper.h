#pragma once

#include <cstdint>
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
    /// the way across the free span. Defined here, so that a loop holding its source as its own
    /// type inlines the draws.
    template <typename Source = RandomSource>
    static IntVec2 GenerateBottomLeftCornerBetween(IntVec2 boundaryLeftPoint,
                                                   IntVec2 boundaryRightPoint, float pointModifier,
                                                   std::int32_t offset,
                                                   Source& random = defaultRandomSource()) {
        return cornerBetween(CornerBand::kLower, boundaryLeftPoint, boundaryRightPoint,
                             pointModifier, offset, random);
    }

    /// A room's top-right corner drawn in the upper band: x from [split, right.x - offset),
    /// then y likewise.
    template <typename Source = RandomSource>
    static IntVec2 GenerateTopRightCornerBetween(IntVec2 boundaryLeftPoint,
                                                 IntVec2 boundaryRightPoint, float pointModifier,
                                                 std::int32_t offset,
                                                 Source& random = defaultRandomSource()) {
        return cornerBetween(CornerBand::kUpper, boundaryLeftPoint, boundaryRightPoint,
                             pointModifier, offset, random);
    }

  private:
    /// The lower bound, split point and upper bound of one axis of a space shrunk by offset.
    struct CornerBand {
        static constexpr bool kLower = false;
        static constexpr bool kUpper = true;

        std::int32_t low;
        std::int32_t split;
        std::int32_t high;

        /// A draw from the lower part [low, split) or the upper part [split, high).
        template <typename Source>
        std::int32_t draw(bool upper, Source& random) const {
            return upper ? random.range(split, high) : random.range(low, split);
        }
    };
    struct CornerBands {
        CornerBand x;
        CornerBand y;
    };

    /// The bands of both axes. Out of line, so that the split points are computed as the
    /// generator's own build computes them (without fused multiply-adds) whoever includes this.
    static CornerBands bandsOf(IntVec2 boundaryLeftPoint, IntVec2 boundaryRightPoint,
                               float pointModifier, std::int32_t offset);

    /// A corner drawn in the lower or upper band of each axis, x first.
    template <typename Source>
    static IntVec2 cornerBetween(bool upper, IntVec2 boundaryLeftPoint, IntVec2 boundaryRightPoint,
                                 float pointModifier, std::int32_t offset, Source& random) {
        const CornerBands bands =
            bandsOf(boundaryLeftPoint, boundaryRightPoint, pointModifier, offset);
        const std::int32_t cornerX = bands.x.draw(upper, random);
        return {cornerX, bands.y.draw(upper, random)};
    }
};

}  // namespace dungeon
