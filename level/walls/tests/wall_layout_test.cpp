#include "level/walls/wall_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <random>

#include "level/walls/tests/plain_list_walls.h"

namespace level {

void PrintTo(GridPoint p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.z << ")";
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(WallLayout, CorridorEndOnARoomSideOpensOnlyTheSharedStep) {
    WallLayout layout;
    layout.recordRectangle({0, 0}, {2, 2});  // room
    layout.recordRectangle({2, 0}, {3, 1});  // corridor leaving its right side

    // The horizontal (2, 0) of the corridor's bottom stands beside the vertical (2, 0) that
    // opened: the orientations never cancel. Nothing begins at the room's top-right (2, 2).
    EXPECT_THAT(layout.horizontalWalls(),
                ElementsAre(GridPoint{0, 0}, GridPoint{1, 0}, GridPoint{0, 2}, GridPoint{1, 2},
                            GridPoint{2, 0}, GridPoint{2, 1}));
    EXPECT_THAT(layout.verticalWalls(),
                ElementsAre(GridPoint{0, 0}, GridPoint{0, 1}, GridPoint{2, 1}, GridPoint{3, 0}));
    EXPECT_THAT(layout.horizontalDoors(), IsEmpty());
    EXPECT_THAT(layout.verticalDoors(), ElementsAre(GridPoint{2, 0}));
}

TEST(WallLayout, ThirdRecordClosesTheStepAgainAtTheEndOfTheList) {
    WallLayout layout;
    layout.recordRectangle({0, 0}, {2, 1});
    layout.recordRectangle({1, 1}, {2, 2});  // its bottom opens (1, 1)
    layout.recordRectangle({1, 0}, {2, 1});  // opens (1, 0), closes (1, 1) for the third time

    EXPECT_THAT(layout.horizontalWalls(),
                ElementsAre(GridPoint{0, 0}, GridPoint{0, 1}, GridPoint{1, 2}, GridPoint{1, 1}));
    EXPECT_THAT(layout.horizontalDoors(), ElementsAre(GridPoint{1, 1}, GridPoint{1, 0}));
    // (1, 1) has its wall back, so only (1, 0) is still an opening.
    EXPECT_THAT(layout.horizontalDoorways(), ElementsAre(GridPoint{1, 0}));
}

TEST(WallLayout, DoorwaysListEachOpenStepOnceInTheOrderItFirstOpened) {
    WallLayout layout;
    for (int i = 0; i < 4; ++i) {  // four records of every step: each listed twice as a door
        layout.recordRectangle({0, 0}, {1, 1});
    }
    layout.recordRectangle({3, 0}, {4, 0});  // flat: its bottom and top cancel at once

    EXPECT_THAT(layout.horizontalDoors(),
                ElementsAre(GridPoint{0, 0}, GridPoint{0, 1}, GridPoint{0, 0}, GridPoint{0, 1},
                            GridPoint{3, 0}));
    EXPECT_THAT(layout.horizontalDoorways(),
                ElementsAre(GridPoint{0, 0}, GridPoint{0, 1}, GridPoint{3, 0}));
    EXPECT_THAT(layout.verticalDoorways(), ElementsAre(GridPoint{0, 0}, GridPoint{1, 0}));
    EXPECT_THAT(layout.horizontalWalls(), IsEmpty());
}

TEST(WallLayout, DegenerateRectangles) {
    WallLayout zeroWidth;
    zeroWidth.recordRectangle({3, 1}, {3, 4});
    EXPECT_THAT(zeroWidth.horizontalWalls(), IsEmpty());
    EXPECT_THAT(zeroWidth.verticalWalls(), IsEmpty());
    EXPECT_THAT(zeroWidth.verticalDoors(),
                ElementsAre(GridPoint{3, 1}, GridPoint{3, 2}, GridPoint{3, 3}));

    // Corners the wrong way round: the empty ranges record nothing, the others still count.
    WallLayout inverted;
    inverted.recordRectangle({5, 0}, {2, 2});
    EXPECT_THAT(inverted.horizontalWalls(), IsEmpty());
    EXPECT_THAT(inverted.verticalWalls(),
                ElementsAre(GridPoint{5, 0}, GridPoint{5, 1}, GridPoint{2, 0}, GridPoint{2, 1}));

    // Extreme coordinates must neither overflow nor loop.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    WallLayout extreme;
    extreme.recordRectangle({kMax - 1, kMin}, {kMax, kMin + 1});
    EXPECT_THAT(extreme.horizontalWalls(),
                ElementsAre(GridPoint{kMax - 1, kMin}, GridPoint{kMax - 1, kMin + 1}));
    EXPECT_THAT(extreme.verticalWalls(),
                ElementsAre(GridPoint{kMax - 1, kMin}, GridPoint{kMax, kMin}));
}

void expectSameAsPlainLists(const std::vector<std::pair<GridPoint, GridPoint>>& rectangles) {
    WallLayout layout;
    PlainListWalls reference;
    for (const auto& [bottomLeft, topRight] : rectangles) {
        layout.recordRectangle(bottomLeft, topRight);
        reference.recordRectangle(bottomLeft, topRight);
    }
    EXPECT_EQ(layout.horizontalWalls(), reference.horizontalWalls);
    EXPECT_EQ(layout.verticalWalls(), reference.verticalWalls);
    EXPECT_EQ(layout.horizontalDoors(), reference.horizontalDoors);
    EXPECT_EQ(layout.verticalDoors(), reference.verticalDoors);
    EXPECT_EQ(layout.horizontalDoorways(), reference.horizontalDoorways());
    EXPECT_EQ(layout.verticalDoorways(), reference.verticalDoorways());
}

TEST(WallLayout, MatchesPlainListsOnCrowdedRandomRectangles) {
    // Corners on a 7 x 7 grid make shared, triple and quadruple records common, and a few
    // rectangles come out inverted or flat.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::int32_t> coordinate(0, 6);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<std::pair<GridPoint, GridPoint>> rectangles(
            static_cast<std::size_t>(trial % 17 + 1));
        for (auto& [bottomLeft, topRight] : rectangles) {
            bottomLeft = {coordinate(random), coordinate(random)};
            topRight = {coordinate(random), coordinate(random)};
        }
        expectSameAsPlainLists(rectangles);
    }
}

TEST(WallLayout, MatchesPlainListsOnCrowdedRectanglesAtTheFarEndsOfTheGrid) {
    // Small crowded rectangles near both ends of the coordinate range: the steps span more
    // than four billion grid points, so the lists are worked out by the slower ordering.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> offset(0, 5);
    std::bernoulli_distribution farLeft(0.5);
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<std::pair<GridPoint, GridPoint>> rectangles(
            static_cast<std::size_t>(trial % 9 + 2));
        for (auto& [bottomLeft, topRight] : rectangles) {
            const std::int32_t base = farLeft(random) ? kMin : kMax - 5;
            bottomLeft = {base + offset(random), base + offset(random)};
            topRight = {base + offset(random), base + offset(random)};
        }
        expectSameAsPlainLists(rectangles);
    }
}

}  // namespace
}  // namespace level
