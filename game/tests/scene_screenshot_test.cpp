// Every scene the player meets, drawn by the real program in a virtual display (Mesa's
// software renderer): none comes out blank or one flat colour, and a level's middle shows the
// lit course, not the void.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/image/image_file.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temporary_directory.h"

namespace game::testing {
namespace {

constexpr std::int32_t kWidth = 320;
constexpr std::int32_t kHeight = 180;

struct Spread {
    double mean = 0.0;
    double deviation = 0.0;
};

/// Mean and standard deviation of the brightness (0 to 255) over the rectangle.
Spread brightness(const engine::Image& image, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                  std::int32_t y1) {
    double sum = 0.0;
    double squares = 0.0;
    int count = 0;
    for (std::int32_t y = y0; y < y1; ++y) {
        for (std::int32_t x = x0; x < x1; ++x) {
            const engine::Rgba pixel = image.pixel(x, y);
            const double value = (pixel.r + pixel.g + pixel.b) / 3.0;
            sum += value;
            squares += value * value;
            ++count;
        }
    }
    const double mean = sum / count;
    return {mean, std::sqrt(std::max(0.0, squares / count - mean * mean))};
}

TEST(SceneScreenshot, NoSceneOfTheGameIsBlank) {
    const char* const scenes[] = {"MainMenu", "LevelSelect", "Level1", "Level2", "Level3",
                                  "Level4",   "Level5",      "Level6", "Level7", "Level8",
                                  "Level9",   "Shop Scene",  "Death",  "NewGame"};
    const engine::TemporaryDirectory folder;
    for (const std::string scene : scenes) {
        SCOPED_TRACE(scene);
        const std::filesystem::path shot = folder.path() / "shot.png";
        const engine::ProgramRun run = engine::runProgram(
            std::string(engine::kInVirtualDisplay) + GAME_PROGRAM + " --scene '" + scene +
            "' --seed 1 --data-dir " + (folder.path() / "data").string() + " --size " +
            std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --frames 3 --screenshot " +
            shot.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        const engine::ImageLoadResult read = engine::loadImage(shot);
        ASSERT_TRUE(read.image) << read.error;
        const engine::Image& image = *read.image;
        ASSERT_EQ(image.width(), kWidth);

        const Spread whole = brightness(image, 0, 0, kWidth, kHeight);
        EXPECT_GT(whole.mean, 12.0);
        EXPECT_GT(whole.deviation, 10.0);
        if (scene.starts_with("Level")) {
            // The middle third, between the interface's corners: walls, floor and lamps.
            const Spread middle =
                brightness(image, kWidth / 3, kHeight / 4, 2 * kWidth / 3, 3 * kHeight / 4);
            EXPECT_GT(middle.mean, 15.0);
            EXPECT_GT(middle.deviation, 8.0);
        }
    }
}

}  // namespace
}  // namespace game::testing
