#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/image/image_file.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

/// Mean brightness (0 to 255, the channels' average) of the square of `half` pixels around
/// (x, y).
double brightnessAround(const Image& image, std::int32_t x, std::int32_t y, std::int32_t half) {
    double sum = 0.0;
    int count = 0;
    for (std::int32_t row = y - half; row <= y + half; ++row) {
        for (std::int32_t column = x - half; column <= x + half; ++column) {
            const Rgba pixel = image.pixel(column, row);
            sum += (pixel.r + pixel.g + pixel.b) / 3.0;
            ++count;
        }
    }
    return sum / count;
}

// The real program in a virtual display, drawing with Mesa's software renderer: the scene of
// assets/tests/render has two equal floors seen from above, the left one under a lamp.
TEST(Screenshot, ALitFloorShowsBrighterThanADarkOne) {
    const TemporaryDirectory folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    const std::string assets =
        std::string(std::getenv("GLOOM_SOURCE_DIR")) + "/assets/tests/render";
    const std::string command = std::string(engine::kInVirtualDisplay) + GAME_PROGRAM +
                                " --scene LitAndDark --assets " + assets + " --data-dir " +
                                (folder.path() / "data").string() +
                                " --seed 1 --size 320x240 --frames 3 --screenshot " + shot.string();
    const ProgramRun run = runProgram(command);
    ASSERT_EQ(run.exitCode, 0) << command << "\n" << run.output;

    const ImageLoadResult read = loadImage(shot);
    ASSERT_TRUE(read.image) << read.error;
    const Image& image = *read.image;
    ASSERT_EQ(image.width(), 320);
    ASSERT_EQ(image.height(), 240);

    // Seen from 25 up with a 60 degree view, the screen spans 38.5 units across: the floors'
    // centres (x 0 and 20, camera over x 10) fall at pixels 77 and 243 of row 120.
    const double lit = brightnessAround(image, 77, 120, 6);
    const double dark = brightnessAround(image, 243, 120, 6);
    const double background = brightnessAround(image, 160, 10, 4);
    EXPECT_GT(lit, 90.0);
    EXPECT_GT(lit, dark + 60.0);
    EXPECT_LT(dark, 60.0);
    EXPECT_GT(dark, background);  // the ambient light still shows the dark floor's shape

    // Neither blank nor uniform: the lamp's pool fades toward the lit floor's corners (world
    // (3.5, 3.5) on the floor, 8.33 pixels a unit, +z up the screen).
    EXPECT_GT(lit, brightnessAround(image, 106, 91, 2) + 20.0);
}

}  // namespace
}  // namespace engine
