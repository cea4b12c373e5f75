/*
 * Checks collected layouts against the generator itself, against each other and against the room
 * bound. The first test runs the generator directly with the same seed and compares corner by
 * corner; the others rely on collecting twice and on a sweep over sizes and seeds.
 */
#include "app/dungeon/collected_layout.h"

#include <gtest/gtest.h>

#include "app/dungeon/tool_options.h"
#include "dungeon/dugeon_generator.h"
#include "dungeon/standard_random_source.h"

namespace dungeon_tool {
namespace {

// One minimum serves both room sides; the remaining parameters keep their defaults.
LayoutParameters parameters(std::int32_t width, std::int32_t length, std::int32_t iterations,
                            std::int32_t roomMin) {
    LayoutParameters p;
    p.dungeonWidth = width;
    p.dungeonLength = length;
    p.maxIterations = iterations;
    p.roomWidthMin = roomMin;
    p.roomLengthMin = roomMin;
    return p;
}

TEST(CollectedLayout, KeepsTheGeneratorsOrderRoomsThenCorridors) {
    const LayoutParameters p = parameters(120, 80, 15, 12);
    const CollectedLayout layout = collectLayout(p, 7, false);

    dungeon::StandardRandomSource random(7);
    // The last four arguments spell out the defaults that collectLayout takes from p, so changing
    // a default makes this test fail.
    const auto nodes =
        dungeon::DugeonGenerator(120, 80, random).CalculateDungeon(15, 12, 12, 0.1f, 0.9f, 1, 3);
    // These size checks must stop the test on failure, because the loop below indexes both lists
    // by the generator's count.
    ASSERT_EQ(layout.rooms.size() + layout.corridors.size(), nodes.size());
    ASSERT_EQ(layout.corridors.size() + 1, layout.rooms.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const FloorRectangle& floor =
            i < layout.rooms.size() ? layout.rooms[i] : layout.corridors[i - layout.rooms.size()];
        EXPECT_EQ(floor.left, nodes[i]->BottomLeftAreaCorner.x) << i;
        EXPECT_EQ(floor.bottom, nodes[i]->BottomLeftAreaCorner.y) << i;
        EXPECT_EQ(floor.right, nodes[i]->TopRightAreaCorner.x) << i;
        EXPECT_EQ(floor.top, nodes[i]->TopRightAreaCorner.y) << i;
    }
    EXPECT_EQ(layout.parameters, p);
    EXPECT_EQ(layout.seed, 7u);
    EXPECT_FALSE(layout.walls.has_value());
}

TEST(CollectedLayout, SameSeedSameLayoutOtherSeedAnotherOne) {
    const LayoutParameters p = parameters(200, 200, 40, 10);
    const CollectedLayout first = collectLayout(p, 99, true);
    const CollectedLayout again = collectLayout(p, 99, true);
    const CollectedLayout other = collectLayout(p, 100, true);

    EXPECT_EQ(first.rooms, again.rooms);
    EXPECT_EQ(first.corridors, again.corridors);
    // Stops here if walls are absent, since the next lines dereference them.
    ASSERT_TRUE(first.walls && again.walls);
    EXPECT_EQ(first.walls->horizontalWalls, again.walls->horizontalWalls);
    EXPECT_EQ(first.walls->verticalDoorways, again.walls->verticalDoorways);
    EXPECT_NE(first.rooms, other.rooms);
}

TEST(CollectedLayout, RoomCountNeverExceedsTheBoundTheLimitsRelyOn) {
    struct Case {
        std::int32_t width, length, iterations, roomWidthMin, roomLengthMin;
    };
    // Includes minimum sizes of 1, a length minimum of 20 in a dungeon 7 long, a width minimum of
    // 20 in one 9 wide, and few as well as very many iterations.
    const Case cases[] = {
        {120, 80, 1000, 12, 12}, {64, 64, 100000, 1, 1}, {100, 7, 1000, 3, 20},
        {9, 300, 1000, 20, 2},   {50, 50, 10, 1, 1},     {33, 17, 1000, 5, 4},
    };
    for (const Case& c : cases) {
        LayoutParameters p = parameters(c.width, c.length, c.iterations, 1);
        p.roomWidthMin = c.roomWidthMin;
        p.roomLengthMin = c.roomLengthMin;
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            const CollectedLayout layout = collectLayout(p, seed, false);
            // The bound depends on the parameters alone, so it has to hold for each seed.
            EXPECT_LE(static_cast<std::int64_t>(layout.rooms.size()), maxPossibleRooms(p))
                << c.width << " x " << c.length << " seed " << seed;
        }
    }
}

}  // namespace
}  // namespace dungeon_tool
