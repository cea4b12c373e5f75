// "PlayerTraining" drawn by the real program in a virtual display (Mesa's software renderer):
// from the start the player sees the lit room with its two lamps and the hard floor, the dark
// corridor ahead, and the heads-up display over the scene.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/image/image_file.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temporary_directory.h"

namespace player::testing {
namespace {

// The interface's reference size, so that its pieces stand where the scene puts them.
constexpr std::int32_t kWidth = 1280;
constexpr std::int32_t kHeight = 720;

/// Mean of the channels over the square of `half` pixels around (x, y), 0 to 255 each.
struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double brightness() const { return (r + g + b) / 3.0; }
};
Colour colourAround(const engine::Image& image, std::int32_t x, std::int32_t y, std::int32_t half) {
    Colour sum;
    int count = 0;
    for (std::int32_t row = y - half; row <= y + half; ++row) {
        for (std::int32_t column = x - half; column <= x + half; ++column) {
            const engine::Rgba pixel = image.pixel(column, row);
            sum.r += pixel.r;
            sum.g += pixel.g;
            sum.b += pixel.b;
            ++count;
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count};
}

/// The screen row of a floor point `distance` ahead of the player's eye, 1.6 above the floor,
/// under a vertical view of 70 degrees.
std::int32_t floorRowAhead(float distance) {
    const double focal = (kHeight / 2.0) / std::tan(35.0 * 3.14159265358979 / 180.0);
    return static_cast<std::int32_t>(
        std::lround(kHeight / 2.0 + focal * 1.6 / static_cast<double>(distance)));
}

TEST(TrainingScreenshot, ShowsTheLitRoomTheDarkCorridorAndTheHeadsUpDisplay) {
    const engine::TemporaryDirectory folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    const std::string command = std::string(engine::kInVirtualDisplay) + GAME_PROGRAM +
                                " --scene PlayerTraining --seed 1 --data-dir " +
                                (folder.path() / "data").string() + " --size " +
                                std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                " --frames 3 --screenshot " + shot.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        output += buffer.data();
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;

    const engine::ImageLoadResult read = engine::loadImage(shot);
    ASSERT_TRUE(read.image) << read.error;
    const engine::Image& image = *read.image;
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);

    // Straight ahead: the room's floor 3 ahead lies between the two lamps, the corridor's 12
    // ahead in the dark beyond the room's north wall.
    const double lit = colourAround(image, kWidth / 2, floorRowAhead(3.0f), 4).brightness();
    const double dark = colourAround(image, kWidth / 2, floorRowAhead(12.0f), 2).brightness();
    EXPECT_GT(lit, 60.0);
    EXPECT_GT(lit, dark + 40.0);

    // The hard floor, grey flagstones, lies ahead on the right, 3.5 aside and 6 ahead, on the
    // brown earth that covers the rest of the room.
    const Colour plate = colourAround(image, 1000, 530, 4);
    const Colour earth = colourAround(image, 280, 530, 4);
    EXPECT_GT(earth.r - earth.b, plate.r - plate.b + 15.0);

    // The warm lamp hangs at the top left, the glass of its fixture lit by its flame.
    const Colour lamp = colourAround(image, 116, 104, 3);
    EXPECT_GT(lamp.brightness(), 90.0);
    EXPECT_GT(lamp.r, lamp.b + 15.0);

    // Over the health bar, the stealth indicator's icon shows the player visible (yellow).
    const Colour icon = colourAround(image, 38, kHeight - 122, 3);
    EXPECT_GT(icon.r, 200.0);
    EXPECT_LT(icon.b, 120.0);

    // The health bar, full: 300 x 24 pixels, 24 from the left and its top 56 above the bottom.
    const Colour bar = colourAround(image, 174, kHeight - 44, 3);
    EXPECT_GT(bar.r, 150.0);
    EXPECT_LT(bar.g, 60.0);
}

}  // namespace
}  // namespace player::testing
