/*
 * Checks the fast wall layout against the plain-list oracle on floor plans that the dungeon
 * generator really produces. Each combination of shape and seed gives one plan, whose nodes are
 * recorded as rectangles in both implementations. The six resulting lists must then be equal,
 * order included.
 */
#include <gtest/gtest.h>

#include "dungeon/dugeon_generator.h"
#include "dungeon/standard_random_source.h"
#include "level/walls/tests/plain_list_walls.h"
#include "level/walls/wall_layout.h"

namespace level {
namespace {

TEST(GeneratedLayoutWalls, MatchPlainListsOnManyLayouts) {
    struct Shape {
        std::int32_t width, length, iterations, roomMin, offset, corridorWidth;
        float bottom, top;
    };
    // Tight rooms (offset 0, full bands) make rooms touch each other and corridors overlap
    // them, which is where repeated records happen.
    const Shape shapes[] = {
        {120, 80, 15, 12, 1, 3, 0.1f, 0.9f},
        {200, 150, 1000, 10, 0, 2, 0.0f, 1.0f},
        {60, 300, 1000, 8, 2, 1, 0.3f, 0.7f},
        {97, 41, 1000, 6, 0, 4, 0.2f, 0.8f},
    };
    // Four shapes with eight seeds each make 32 layouts; a failed ASSERT ends the whole test, so
    // later layouts are then not tried.
    for (const Shape& s : shapes) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.length) + " seed " +
                         std::to_string(seed));
            // Seeded by the loop counter, so the shape and seed named in the trace are enough to
            // rebuild a failing layout.
            dungeon::StandardRandomSource random(seed);
            const auto nodes = dungeon::DugeonGenerator(s.width, s.length, random)
                                   .CalculateDungeon(s.iterations, s.roomMin, s.roomMin, s.bottom,
                                                     s.top, s.offset, s.corridorWidth);
            WallLayout layout;
            PlainListWalls reference;
            // Both sides take the rectangles in the same node order, because the order of the
            // lists depends on the order of recording.
            for (const auto& node : nodes) {
                const GridPoint bottomLeft{node->BottomLeftAreaCorner.x,
                                           node->BottomLeftAreaCorner.y};
                const GridPoint topRight{node->TopRightAreaCorner.x, node->TopRightAreaCorner.y};
                layout.recordRectangle(bottomLeft, topRight);
                reference.recordRectangle(bottomLeft, topRight);
            }
            ASSERT_EQ(layout.horizontalWalls(), reference.horizontalWalls);
            ASSERT_EQ(layout.verticalWalls(), reference.verticalWalls);
            ASSERT_EQ(layout.horizontalDoors(), reference.horizontalDoors);
            ASSERT_EQ(layout.verticalDoors(), reference.verticalDoors);
            ASSERT_EQ(layout.horizontalDoorways(), reference.horizontalDoorways());
            ASSERT_EQ(layout.verticalDoorways(), reference.verticalDoorways());
        }
    }
}

}  // namespace
}  // namespace level
