/*
 * Compares whole text maps of one small layout, so a shifted column, a missing trailing space or a
 * changed legend fails. The cases cover plain cells, cells with walls between them, and floors
 * that leave the dungeon rectangle.
 */
#include "app/dungeon/ascii_map.h"

#include <gtest/gtest.h>

#include "app/dungeon/tests/small_layout.h"

namespace dungeon_tool {
namespace {

TEST(AsciiMap, CellsWithTheHighestRowOnTop) {
    EXPECT_EQ(renderAsciiMap(testing::smallLayout(false)),
              "dungeon 6 x 3, seed 42: 1 room, 1 corridor\n"
              "...   \n"
              "...## \n"
              "...   \n"
              "legend: '.' room, '#' corridor\n");
}

TEST(AsciiMap, WallsAndDoorwaysSitOnTheGridLinesBetweenCells) {
    // Grid lines take characters of their own, so 6 x 3 cells become 13 x 7 characters. The
    // doorway at x 3, z 1 stands in column 6, three rows above the bottom line.
    EXPECT_EQ(renderAsciiMap(testing::smallLayout(true)),
              "dungeon 6 x 3, seed 42: 1 room, 1 corridor\n"
              "+-----+      \n"
              "|.....|      \n"
              "|.....+---+  \n"
              "|.....D###|  \n"
              "|.....+---+  \n"
              "|.....|      \n"
              "+-----+      \n"
              "legend: '.' room, '#' corridor, '-' '|' '+' wall, 'D' doorway\n");
}

TEST(AsciiMap, FloorsBeyondTheDungeonWidenTheMap) {
    CollectedLayout layout = testing::smallLayout(false);
    layout.corridors = {{6, 3, 4, 1}};  // corners the wrong way round: drawn all the same
    EXPECT_EQ(renderAsciiMap(layout),
              "dungeon 6 x 3, seed 42: 1 room, 1 corridor\n"
              "... ##\n"
              "... ##\n"
              "...   \n"
              "legend: '.' room, '#' corridor\n");
    layout.corridors = {{-1, 2, 1, 4}};  // past the dungeon's top-left corner, over the room
    // One column and one row are added, giving 7 x 4, while the summary keeps the dungeon's own
    // size.
    EXPECT_EQ(renderAsciiMap(layout),
              "dungeon 6 x 3, seed 42: 1 room, 1 corridor\n"
              "##     \n"
              "##..   \n"
              " ...   \n"
              " ...   \n"
              "legend: '.' room, '#' corridor\n");
}

}  // namespace
}  // namespace dungeon_tool
