#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dungeon/corridor_node.h"
#include "dungeon/tests/layout_fixtures.h"
#include "dungeon/tests/scripted_random_source.h"

namespace dungeon {
namespace {

using testing::DrawBounds;
using testing::Rect;
using testing::rectOf;
using testing::ScriptedRandomSource;
using testing::space;

/// Any corridor of width 3 serves to ask the two valid-coordinate searches.
class ValidCoordinate : public ::testing::Test {
  protected:
    CorridorNode probe{space({{0, 0}, {10, 10}}), space({{20, 0}, {30, 10}}), 3};
};

TEST_F(ValidCoordinate, YCentresTheCorridorInTheOverlapOfTheTwoExtents) {
    struct Case {
        std::int32_t leftBottom, leftTop, rightBottom, rightTop, expected;
    };
    const Case cases[] = {
        {2, 12, 4, 20, 6},   // left top within the right extent: low 5, high 8
        {0, 10, 2, 8, 3},    // left covers right: low 3, high 4
        {4, 8, 0, 20, 4},    // right covers left, overlap shorter than 5: low 5, high 4
        {0, 4, 6, 10, -1},   // apart
        {0, 6, 6, 10, 4},    // touching: low 7, high 2
        {6, 10, 0, 6, 4},    // touching the other way: left bottom on the right top
        {4, 10, 4, 20, 5},   // equal low edges: the first test is not strict
        {-2, 3, -2, 3, -1},  // a middle that happens to be -1 reads as none
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probe.GetValidYForNeighourLeftRight({0, c.leftTop}, {0, c.leftBottom},
                                                      {0, c.rightTop}, {0, c.rightBottom}),
                  c.expected)
            << c.leftBottom << ".." << c.leftTop << " / " << c.rightBottom << ".." << c.rightTop;
    }
}

TEST_F(ValidCoordinate, XCentresTheCorridorInTheOverlapOfTheTwoExtents) {
    struct Case {
        std::int32_t bottomLeft, bottomRight, topLeft, topRight, expected;
    };
    const Case cases[] = {
        {2, 12, 4, 20, 6},   // bottom right edge within the top extent: low 5, high 8
        {4, 10, 4, 20, 10},  // equal low edges fail the strict first test: low 5, high 16
        {4, 8, 0, 20, 4},    // top strictly covers bottom: low 5, high 4
        {0, 20, 4, 10, 5},   // bottom covers top
        {10, 20, 0, 10, 8},  // touching: bottom left edge on the top right edge
        {0, 4, 6, 10, -1},   // apart
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probe.GetValidXForNeighbourUpDown({c.bottomLeft, 0}, {c.bottomRight, 0},
                                                    {c.topLeft, 0}, {c.topRight, 0}),
                  c.expected)
            << c.bottomLeft << ".." << c.bottomRight << " / " << c.topLeft << ".." << c.topRight;
    }
}

TEST_F(ValidCoordinate, HugeCorridorWidthsDoNotOverflow) {
    const CorridorNode wide(space({{0, 0}, {10, 10}}), space({{20, 0}, {30, 10}}), kGridMax);
    // low 1, high 10 - 2^31; their sum rounds to -2^31 in single precision.
    EXPECT_EQ(wide.GetValidYForNeighourLeftRight({0, 10}, {0, 0}, {0, 10}, {0, 0}), -1073741824);
    EXPECT_EQ(rectOf(wide), (Rect{{10, -1073741824}, {20, 1073741823}}));
}

/// A left structure of three rooms (breadth-first: one, then two a level deeper) with the
/// given right edges, and one tall room to its right.
struct ThreeRoomsLeft {
    explicit ThreeRoomsLeft(const std::int32_t (&rightEdges)[3]) {
        lower = space({{0, 0}, {rightEdges[0], 20}}, left);
        const auto upper = space({{0, 30}, {35, 100}}, left);
        middle = space({{0, 30}, {rightEdges[1], 50}}, upper);
        top = space({{0, 60}, {rightEdges[2], 80}}, upper);
    }
    std::shared_ptr<RoomNode> left = space({{0, 0}, {35, 100}});
    std::shared_ptr<RoomNode> right = space({{40, 0}, {50, 100}});
    std::shared_ptr<RoomNode> lower, middle, top;
};

TEST(NeighbourSearch, DrawsAmongTheNearRoomsWithinTenOfTheOutermostEdge) {
    struct Case {
        std::int32_t rightEdges[3];  // lower, middle, top room
        std::vector<std::int32_t> script;
        DrawBounds draw;
        Rect corridor;
    };
    const Case cases[] = {
        {{15, 30, 25}, {0}, {0, 2}, {{30, 38}, {40, 41}}},  // 15 is 15 away: out
        {{15, 30, 25}, {1}, {0, 2}, {{25, 68}, {40, 71}}},
        {{21, 30, 5}, {1}, {0, 2}, {{21, 8}, {40, 11}}},    // 9 away: in, after 30
        {{20, 30, 5}, {}, {0, 1}, {{30, 38}, {40, 41}}},    // 10 away: out, still one draw
        {{30, 30, 30}, {2}, {0, 3}, {{30, 68}, {40, 71}}},  // ties keep leaf order
    };
    for (const Case& c : cases) {
        const ThreeRoomsLeft rooms(c.rightEdges);
        ScriptedRandomSource random(c.script);
        const CorridorNode corridor(rooms.left, rooms.right, 3, random);
        EXPECT_EQ(random.draws, (std::vector<DrawBounds>{c.draw}));
        EXPECT_EQ(rectOf(corridor), c.corridor);
    }
}

TEST(NeighbourSearch, FarSideTakesTheFirstFacingRoomByItsKey) {
    ScriptedRandomSource random;
    const auto left = space({{0, 0}, {10, 20}});
    const auto right = space({{30, 0}, {80, 20}});
    space({{32, 0}, {70, 20}}, right);
    space({{40, 0}, {50, 20}}, right);  // left edge further, right edge nearer: chosen
    EXPECT_EQ(rectOf(CorridorNode(left, right, 3, random)), (Rect{{10, 8}, {40, 11}}));

    const auto bottom = space({{0, 0}, {20, 10}});
    const auto upper = space({{0, 30}, {20, 80}});
    space({{0, 40}, {20, 60}}, upper);
    space({{0, 35}, {20, 80}}, upper);  // lowest bottom edge: chosen
    EXPECT_EQ(rectOf(CorridorNode(bottom, upper, 3, random)), (Rect{{8, 10}, {11, 35}}));
    EXPECT_TRUE(random.draws.empty());
}

TEST(NeighbourSearch, WithoutAFacingFarRoomTheCorridorEndsAtTheFarSpace) {
    const auto left = space({{0, 0}, {10, 20}});
    const auto right = space({{30, 0}, {80, 100}});
    space({{40, 50}, {50, 60}}, right);
    space({{60, 70}, {70, 80}}, right);
    const CorridorNode corridor(left, right, 3);
    EXPECT_EQ(rectOf(corridor), (Rect{{10, 8}, {30, 11}}));
    EXPECT_EQ(corridor.placement(), CorridorPlacement::Facing);
}

TEST(NeighbourSearch, RetriesWithTheNextNearRowWhenTheChosenRoomFacesNothing) {
    const auto left = space({{0, 0}, {30, 60}});
    space({{0, 0}, {30, 10}}, left);   // outermost, drawn first, faces nothing
    space({{0, 50}, {28, 60}}, left);  // next row
    const auto right = space({{40, 50}, {60, 70}});
    ScriptedRandomSource random({0});
    const CorridorNode corridor(left, right, 3, random);
    EXPECT_EQ(random.draws, (std::vector<DrawBounds>{{0, 2}}));
    EXPECT_EQ(rectOf(corridor), (Rect{{28, 53}, {40, 56}}));
    EXPECT_EQ(corridor.placement(), CorridorPlacement::Facing);
}

TEST(NeighbourSearch, FallsBackToTheOtherAxisThenToAnEmptyRectangle) {
    struct Case {
        const char* what;
        Rect first, second, corridor;
        CorridorPlacement placement;
    };
    const Case cases[] = {
        {"side by side without overlap in y",
         {{0, 0}, {20, 10}},
         {{15, 14}, {40, 24}},
         {{16, 10}, {19, 14}},
         CorridorPlacement::Perpendicular},
        {"the same pair the other way round",
         {{15, 14}, {40, 24}},
         {{0, 0}, {20, 10}},
         {{16, 10}, {19, 14}},
         CorridorPlacement::Perpendicular},
        {"stacked without overlap in x",
         {{0, 0}, {10, 20}},
         {{14, 15}, {24, 40}},
         {{10, 16}, {14, 19}},
         CorridorPlacement::Perpendicular},
        {"no overlap at all",
         {{0, 0}, {10, 10}},
         {{30, 12}, {40, 22}},
         {{20, 11}, {20, 11}},
         CorridorPlacement::Empty},
        {"a middle of -1 is no overlap",
         {{-10, -2}, {-5, 3}},
         {{5, -2}, {10, 3}},
         {{0, 0}, {0, 0}},
         CorridorPlacement::Empty},
    };
    for (const Case& c : cases) {
        const CorridorNode corridor(space(c.first), space(c.second), 3);
        EXPECT_EQ(rectOf(corridor), c.corridor) << c.what;
        EXPECT_EQ(corridor.placement(), c.placement) << c.what;
    }
}

TEST(NeighbourSearch, TheFallbackDrawsOnlyAfterTheFacingPlacementFailed) {
    const auto left = space({{0, 0}, {20, 10}});
    space({{0, 0}, {12, 10}}, left);
    space({{14, 0}, {20, 10}}, left);
    const auto right = space({{15, 14}, {40, 24}});
    ScriptedRandomSource random({0, 1});
    const CorridorNode corridor(left, right, 3, random);
    // First the right edges 20 and 12, then the top edges 10 and 10 of the same two rooms.
    EXPECT_EQ(random.draws, (std::vector<DrawBounds>{{0, 2}, {0, 2}}));
    EXPECT_EQ(rectOf(corridor), (Rect{{16, 10}, {19, 14}}));
    EXPECT_EQ(corridor.placement(), CorridorPlacement::Perpendicular);
}

}  // namespace
}  // namespace dungeon
