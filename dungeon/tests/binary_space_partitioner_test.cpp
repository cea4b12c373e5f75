/*
 * Checks how the partitioner cuts a rectangle into a tree of spaces: the axis and bounds of a cut,
 * the order of the returned nodes and the effect of the iteration budget. Most tests script the
 * draws and compare the bounds that were asked for, so the expected rectangles follow from known
 * numbers. The last test only counts nodes and therefore runs on a seeded generator.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "dungeon/binary_space_partitioner.h"
#include "dungeon/standard_random_source.h"
#include "dungeon/tests/layout_fixtures.h"
#include "dungeon/tests/scripted_random_source.h"

namespace dungeon {
namespace {

using testing::DrawBounds;
using testing::Rect;
using testing::rectOf;
using testing::ScriptedRandomSource;

std::vector<Rect> rectsOf(const std::vector<std::shared_ptr<RoomNode>>& nodes) {
    std::vector<Rect> rects;
    for (const auto& node : nodes) {
        rects.push_back(rectOf(*node));
    }
    return rects;
}

TEST(BinarySpacePartitioner, NoBudgetLeavesTheRootAlone) {
    // Zero and negative budgets behave alike: no space is looked at, so the list holds just the
    // root and nothing is drawn.
    for (const std::int32_t budget : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
        ScriptedRandomSource random;
        BinarySpacePartitioner partitioner(100, 100, random);
        const auto nodes = partitioner.PrepareNodesCollection(budget, 10, 10);
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0], partitioner.RootNode());
        EXPECT_EQ(rectOf(*nodes[0]), (Rect{{0, 0}, {100, 100}}));
        EXPECT_TRUE(nodes[0]->ChildrenNodeList().empty());
        EXPECT_TRUE(random.draws.empty());
    }
}

TEST(BinarySpacePartitioner, SplitsOnlyAlongTheAxisThatHoldsTwoMinimums) {
    // The field scripted is the value handed to the single draw, draws the bounds that draw must
    // have had, and first and second the resulting halves, left or bottom one first.
    struct Case {
        std::int32_t width, length, widthMin, lengthMin, scripted;
        std::vector<DrawBounds> draws;
        Rect first, second;
    };
    // The bounds of a cut are the minimum and the side less the minimum, so both halves keep the
    // minimum. In the last case that is 30 and 100 - 30 = 70.
    const Case cases[] = {
        // 50 < 2 x 30: vertical only, anywhere from 20 up to 79.
        {100, 50, 20, 30, 79, {{20, 80}}, {{0, 0}, {79, 50}}, {{79, 0}, {100, 50}}},
        // Exactly twice the width minimum: cut in the middle, no orientation draw.
        {40, 10, 20, 30, 20, {{20, 20}}, {{0, 0}, {20, 10}}, {{20, 0}, {40, 10}}},
        // Only the length holds two: horizontal.
        {30, 100, 20, 30, 31, {{30, 70}}, {{0, 0}, {30, 31}}, {{0, 31}, {30, 100}}},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random({c.scripted});
        BinarySpacePartitioner partitioner(c.width, c.length, random);
        const auto nodes = partitioner.PrepareNodesCollection(1, c.widthMin, c.lengthMin);
        EXPECT_EQ(random.draws, c.draws);
        ASSERT_EQ(nodes.size(), 3u);
        EXPECT_EQ(rectsOf(nodes),
                  (std::vector<Rect>{{{0, 0}, {c.width, c.length}}, c.first, c.second}));
        // The list and the tree must share the same node objects, not equal copies.
        EXPECT_EQ(partitioner.RootNode()->ChildrenNodeList()[0], nodes[1]);
    }
}

TEST(BinarySpacePartitioner, OrientationDrawComesBeforeTheCoordinateDraw) {
    // Both sides hold two minimums here, so a draw from [0, 2) picks the axis first: 0 cuts
    // horizontally, 1 vertically. The recorded bounds would come out reversed if the coordinate
    // were drawn first.
    ScriptedRandomSource horizontal({0, 40});
    BinarySpacePartitioner first(100, 100, horizontal);
    const auto h = first.PrepareNodesCollection(1, 10, 10);
    EXPECT_EQ(horizontal.draws, (std::vector<DrawBounds>{{0, 2}, {10, 90}}));
    EXPECT_EQ(rectOf(*h[1]), (Rect{{0, 0}, {100, 40}}));

    ScriptedRandomSource vertical({1, 60});
    BinarySpacePartitioner second(100, 100, vertical);
    const auto v = second.PrepareNodesCollection(1, 10, 10);
    EXPECT_EQ(vertical.draws, (std::vector<DrawBounds>{{0, 2}, {10, 90}}));
    EXPECT_EQ(rectOf(*v[2]), (Rect{{60, 0}, {100, 100}}));
}

TEST(BinarySpacePartitioner, GrowsLevelByLevelAndCountsEverySpaceLookedAt) {
    // Vertical at 50, then the left part horizontally at 40, the right part at 30.
    ScriptedRandomSource random({1, 50, 0, 40, 0, 30});
    BinarySpacePartitioner partitioner(100, 100, random);
    // The budget of 3 goes to the root and its two halves. The four quarters stay leaves for that
    // reason alone, since even the smallest, 50 by 30, could hold two minimums of 10.
    const auto nodes = partitioner.PrepareNodesCollection(3, 10, 10);
    EXPECT_EQ(rectsOf(nodes), (std::vector<Rect>{{{0, 0}, {100, 100}},
                                                 {{0, 0}, {50, 100}},
                                                 {{50, 0}, {100, 100}},
                                                 {{0, 0}, {50, 40}},
                                                 {{0, 40}, {50, 100}},
                                                 {{50, 0}, {100, 30}},
                                                 {{50, 30}, {100, 100}}}));
    const std::int32_t depths[] = {0, 1, 1, 2, 2, 2, 2};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]->TreeLayerIndex, depths[i]);
        EXPECT_EQ(nodes[i]->ChildrenNodeList().empty(), i >= 3) << i;  // budget spent: leaves
    }
    EXPECT_EQ(nodes[3]->Parent.lock(), nodes[1]);

    // A root too small to split uses one iteration and ends the run with an empty queue.
    ScriptedRandomSource none;
    BinarySpacePartitioner small(15, 15, none);
    EXPECT_EQ(small.PrepareNodesCollection(1000, 10, 10).size(), 1u);
    EXPECT_TRUE(none.draws.empty());
}

TEST(BinarySpacePartitioner, NonPositiveMinimumsSplitEverythingButTheBudgetBoundsTheWork) {
    constexpr std::int32_t kBig = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kSmall = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t width, length, widthMin, lengthMin;
    };
    const Case cases[] = {{10, 10, 0, 0},          {0, 0, 0, 0},
                          {-50, 30, -3, 0},        {100, 100, kSmall, kSmall},
                          {kBig, kBig, kSmall, 1}, {kBig, 5, kBig, kBig}};
    for (const Case& c : cases) {
        // A fixed seed keeps the run repeatable; the coordinates themselves are not checked.
        StandardRandomSource random(3);
        BinarySpacePartitioner partitioner(c.width, c.length, random);
        const auto nodes = partitioner.PrepareNodesCollection(200, c.widthMin, c.lengthMin);
        // One side that holds two minimums is enough to split. The doubling is done in 64 bits
        // because twice the largest or smallest 32-bit value does not fit in 32.
        const bool rootSplits = std::int64_t{c.width} >= 2 * std::int64_t{c.widthMin} ||
                                std::int64_t{c.length} >= 2 * std::int64_t{c.lengthMin};
        // Each of the 200 iterations splits one space and adds two nodes to the root: 1 + 2 x 200
        // = 401.
        EXPECT_EQ(nodes.size(), rootSplits ? 401u : 1u) << c.width << " " << c.widthMin;
    }
}

}  // namespace
}  // namespace dungeon
