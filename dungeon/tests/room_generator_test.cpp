#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "dungeon/binary_space_partitioner.h"
#include "dungeon/room_generator.h"
#include "dungeon/standard_random_source.h"
#include "dungeon/structure_helper.h"
#include "dungeon/tests/scripted_random_source.h"

namespace dungeon {
namespace {

using testing::DrawBounds;
using testing::ScriptedRandomSource;

TEST(RoomGenerator, DrawsEachCornerInsideItsBandInOrder) {
    struct Case {
        IntVec2 bottomLeft, topRight;
        float bottomModifier, topModifier;
        std::int32_t offset;
        std::vector<DrawBounds> draws;  // bottom-left x, y, top-right x, y
    };
    const Case cases[] = {
        // min 1 and max 19 on x, split 1 + 18 x 0.5 = 10; min 1, max 9, split 5 on y.
        {{0, 0}, {20, 10}, 0.5f, 0.5f, 1, {{1, 10}, {1, 5}, {10, 19}, {5, 9}}},
        // A free span of 7 at 0.5 splits at min + 3 (3.5 truncated).
        {{0, 0}, {9, 9}, 0.5f, 0.5f, 1, {{1, 4}, {1, 4}, {4, 8}, {4, 8}}},
        // Exactly twice the offset wide: a free span of 0, a room of width 0.
        {{10, 0}, {14, 30}, 0.3f, 0.7f, 2, {{12, 12}, {2, 9}, {12, 12}, {20, 28}}},
        // Offset larger than half the space: upper bounds below lower ones, as documented.
        {{0, 0}, {10, 10}, 0.5f, 0.5f, 8, {{8, 5}, {8, 5}, {5, 2}, {5, 2}}},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        RoomGenerator generator(7, 3, 3, random);
        const auto space = RoomNode::Create(c.bottomLeft, c.topRight, nullptr, 0);
        generator.GenerateRoomsInGivenSpaces({space}, c.bottomModifier, c.topModifier, c.offset);
        EXPECT_EQ(random.draws, c.draws) << c.topRight.x;
    }
}

TEST(RoomGenerator, WritesTheRoomIntoTheVeryLeafNodes) {
    ScriptedRandomSource partitionDraws({1, 50});
    BinarySpacePartitioner partitioner(100, 40, partitionDraws);
    partitioner.PrepareNodesCollection(1, 10, 10);
    const auto leaves = StructureHelper::TraverseGraphToExtractLowestLeafes(partitioner.RootNode());

    ScriptedRandomSource random({3, 4, 40, 30, 55, 6, 90, 33});
    RoomGenerator generator(1, 10, 10, random);
    const auto rooms = generator.GenerateRoomsInGivenSpaces(leaves, 0.3f, 0.7f, 2);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0], leaves[0]);
    EXPECT_EQ(rooms[1], leaves[1]);
    EXPECT_EQ(partitioner.RootNode()->ChildrenNodeList()[1], rooms[1]);
    EXPECT_EQ(rooms[1]->BottomLeftAreaCorner, IntVec2(55, 6));
    EXPECT_EQ(rooms[1]->TopRightAreaCorner, IntVec2(90, 33));
    EXPECT_EQ(rooms[1]->BottomRightAreaCorner, IntVec2(90, 6));
    EXPECT_EQ(rooms[1]->TopLeftAreaCorner, IntVec2(55, 33));
    EXPECT_EQ(rooms[1]->TreeLayerIndex, 1);
    // The second space's draws came from its own rectangle, 50..100 wide: x from [52, 65).
    EXPECT_EQ(random.draws[4], (DrawBounds{52, 65}));
    // The parent keeps its space.
    EXPECT_EQ(partitioner.RootNode()->TopRightAreaCorner, IntVec2(100, 40));
}

TEST(RoomGenerator, NoOffsetAndFullFractionsGiveRoomsEqualToTheirSpaces) {
    StandardRandomSource random(5);
    BinarySpacePartitioner partitioner(200, 120, random);
    partitioner.PrepareNodesCollection(40, 10, 10);
    const auto leaves = StructureHelper::TraverseGraphToExtractLowestLeafes(partitioner.RootNode());
    std::vector<std::pair<IntVec2, IntVec2>> before;
    for (const auto& leaf : leaves) {
        before.emplace_back(leaf->BottomLeftAreaCorner, leaf->TopRightAreaCorner);
    }
    RoomGenerator(40, 10, 10, random).GenerateRoomsInGivenSpaces(leaves, 0.0f, 1.0f, 0);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_EQ(leaves[i]->BottomLeftAreaCorner, before[i].first);
        EXPECT_EQ(leaves[i]->TopRightAreaCorner, before[i].second);
    }
}

TEST(RoomGenerator, NonsenseFractionsAndOffsetsStayDefined) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        float bottomModifier, topModifier;
        std::int32_t offset;
        DrawBounds bottomLeftX;
    };
    const Case cases[] = {
        {kNaN, kNaN, 1, {1, 0}},        // a NaN split point counts as 0
        {kInf, -kInf, 1, {1, kMax}},    // infinite split points clamp to the grid
        {-2.0f, 3.0f, 1, {1, -35}},     // 1 + 18 x -2 = -35
        {0.5f, 0.5f, kMax, {kMax, 0}},  // margins clamp to the grid limits
        {0.5f, 0.5f, kMin, {kMin, 0}},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        const auto space = RoomNode::Create({0, 0}, {20, 20}, nullptr, 0);
        RoomGenerator(1, 1, 1, random)
            .GenerateRoomsInGivenSpaces({space}, c.bottomModifier, c.topModifier, c.offset);
        ASSERT_EQ(random.draws.size(), 4u);
        EXPECT_EQ(random.draws[0], c.bottomLeftX) << c.offset;
    }
}

}  // namespace
}  // namespace dungeon
