#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/grid_arithmetic.h"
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

        static CornerBand of(std::int32_t lowEdge, std::int32_t highEdge, float pointModifier,
                             std::int32_t offset) {
            const std::int32_t low = saturatingAdd(lowEdge, offset);
            const std::int32_t high = saturatingSub(highEdge, offset);
            const float span = static_cast<float>(std::int64_t{high} - low);
            return {low, truncateToGrid(span * pointModifier + static_cast<float>(low)), high};
        }

        /// A draw from the lower part [low, split) or the upper part [split, high).
        template <typename Source>
        std::int32_t draw(bool upper, Source& random) const {
            return upper ? random.range(split, high) : random.range(low, split);
        }
    };

    /// A corner drawn in the lower or upper band of each axis, x first.
    template <typename Source>
    static IntVec2 cornerBetween(bool upper, IntVec2 boundaryLeftPoint, IntVec2 boundaryRightPoint,
                                 float pointModifier, std::int32_t offset, Source& random) {
        const CornerBand x =
            CornerBand::of(boundaryLeftPoint.x, boundaryRightPoint.x, pointModifier, offset);
        const CornerBand y =
            CornerBand::of(boundaryLeftPoint.y, boundaryRightPoint.y, pointModifier, offset);
        const std::int32_t cornerX = x.draw(upper, random);
        return {cornerX, y.draw(upper, random)};
    }
};

}  // namespace dungeon
