#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/dungeon/picture_frame.h"
#include "app/dungeon/png_picture.h"
#include "app/dungeon/svg_picture.h"
#include "app/dungeon/tests/small_layout.h"

namespace dungeon_tool {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(PictureFrame, ReadableSizeForSmallDungeonsCappedForHugeOnes) {
    struct Case {
        std::int32_t width, length;
        std::int64_t pixelsPerUnit, unitsPerPixel, rasterWidth, rasterHeight;
    };
    const Case cases[] = {
        {6, 3, 24, 1, 192, 120},         // enlarged as far as the cap per cell allows
        {120, 80, 10, 1, 1220, 820},     // about the target size
        {598, 300, 2, 1, 1200, 604},     // rounded up, never well below the target
        {2000, 4000, 1, 1, 2002, 4002},  // one pixel per cell up to the raster cap
        {100000, 160, 1, 25, 4001, 7},   // reduced: 25 cells per pixel
        {4000, 4000, 1, 1, 4002, 4002}, {1, 1, 24, 1, 72, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.length));
        CollectedLayout layout;
        layout.parameters.dungeonWidth = c.width;
        layout.parameters.dungeonLength = c.length;
        const PictureFrame frame = frameFor(layout);
        EXPECT_EQ(frame.pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_EQ(frame.unitsPerPixel, c.unitsPerPixel);
        EXPECT_EQ(frame.rasterWidth(), c.rasterWidth);
        EXPECT_EQ(frame.rasterHeight(), c.rasterHeight);
        EXPECT_LE(std::max(frame.rasterWidth(), frame.rasterHeight()), kMaxRasterSide);
    }
}

TEST(PngPicture, FloorsWallsAndDoorwaysLandOnTheirCells) {
    // 24 pixels per cell; the picture's top-left is grid point (-1, 4). Cell (x, y) spans
    // columns 24 (x + 1) onward and rows 24 (3 - y) onward.
    const auto cellCentre = [](std::int32_t x, std::int32_t y) {
        return std::pair{24 * (x + 1) + 12, 24 * (3 - y) + 12};
    };
    const engine::Image plain = renderPicture(testing::smallLayout(false));
    const engine::Image walled = renderPicture(testing::smallLayout(true));
    ASSERT_EQ(plain.width(), 192);
    ASSERT_EQ(plain.height(), 120);

    const auto at = [](const engine::Image& image, std::pair<int, int> p) {
        return image.pixel(p.first, p.second);
    };
    EXPECT_EQ(at(plain, cellCentre(1, 1)), palette::kRoom);
    EXPECT_EQ(at(plain, cellCentre(4, 1)), palette::kCorridor);
    EXPECT_EQ(at(plain, cellCentre(4, 0)), palette::kRock);
    EXPECT_EQ(at(plain, cellCentre(-1, 1)), palette::kOutside);

    const std::pair<int, int> roomBottomWall{36, 96};    // horizontal step (0, 0)
    const std::pair<int, int> corridorEndWall{144, 60};  // vertical step (5, 1)
    const std::pair<int, int> doorway{96, 60};           // vertical step (3, 1)
    EXPECT_EQ(at(walled, roomBottomWall), palette::kWall);
    EXPECT_EQ(at(walled, corridorEndWall), palette::kWall);
    EXPECT_EQ(at(walled, doorway), palette::kDoorway);
    EXPECT_NE(at(plain, doorway), palette::kDoorway);
    EXPECT_EQ(at(walled, cellCentre(1, 1)), palette::kRoom);
}

TEST(SvgPicture, GridUnitsWithYUpAndWallRunsJoined) {
    const std::string svg = renderSvg(testing::smallLayout(true));

    EXPECT_THAT(svg, StartsWith("<?xml"));
    EXPECT_THAT(svg, EndsWith("</svg>\n"));
    EXPECT_THAT(svg, HasSubstr("viewBox=\"0 0 8 5\""));
    EXPECT_THAT(svg, HasSubstr("<title>dungeon 6 x 3, seed 42: 1 room, 1 corridor</title>"));
    EXPECT_THAT(svg, HasSubstr("<rect x=\"1\" y=\"1\" width=\"3\" height=\"3\"/>"));  // room
    EXPECT_THAT(svg, HasSubstr("<rect x=\"4\" y=\"2\" width=\"2\" height=\"1\"/>"));  // corridor
    // The room's bottom as one run of three steps, its left side likewise upward, the
    // corridor's end, and the opening on its own path.
    EXPECT_THAT(svg, HasSubstr("M1 4h3"));
    EXPECT_THAT(svg, HasSubstr("M1 4v-3"));
    EXPECT_THAT(svg, HasSubstr("M6 3v-1"));
    EXPECT_THAT(svg, HasSubstr("stroke=\"#e0524f\" stroke-width=\"0.35\" "
                               "stroke-linecap=\"square\" d=\"M4 3v-1\""));
    EXPECT_THAT(renderSvg(testing::smallLayout(false)), Not(HasSubstr("#e0524f")));
}

}  // namespace
}  // namespace dungeon_tool
