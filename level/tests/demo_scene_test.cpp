// The walkable demo as `scripts/play` opens it: the game program runs it headless without a
// fault, and in a virtual display it shows a textured, lamp-lit room under a ceiling, brighter
// than the dark corridor beyond it, with the health bar painted over the scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/image/image_file.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temporary_directory.h"

namespace level {
namespace {

/// Seed 3 draws a layout whose first room (the player's, lamp overhead) is centred on world
/// (9, 6.5) and opens toward +z into a corridor that no lamp reaches well.
constexpr const char* kSeed = "3";

using engine::ProgramRun;

/// Runs the game program; `prefix` goes before it (a virtual display: engine::kInVirtualDisplay).
ProgramRun runGame(const std::string& arguments, const std::string& prefix = "") {
    return engine::runProgram(prefix + std::string(GAME_PROGRAM) + " " + arguments);
}

/// The world position of `object` in a state dump ("object "NAME" ... position X Y Z ...").
std::array<float, 3> dumpedPosition(const std::string& dump, const std::string& object) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("object \"" + object + "\" ", 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find(" position ") + 10));
        std::array<std::string, 3> hex;
        words >> hex[0] >> hex[1] >> hex[2];
        return {std::strtof(hex[0].c_str(), nullptr), std::strtof(hex[1].c_str(), nullptr),
                std::strtof(hex[2].c_str(), nullptr)};
    }
    ADD_FAILURE() << "no object " << object << " in the dump";
    return {};
}

TEST(DemoScene, RunsThreeHundredFramesHeadlessWithoutErrorsWithThePlayerInItsRoom) {
    const engine::TemporaryDirectory folder;
    const std::string dump = (folder.path() / "state.txt").string();
    const ProgramRun run =
        runGame("--headless --scene Demo --frames 300 --seed " + std::string(kSeed) +
                " --data-dir " + (folder.path() / "data").string() + " --dump-state " + dump);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("[error]")));
    EXPECT_THAT(run.output, testing::HasSubstr("navigation surface baked"));

    std::ostringstream text;
    text << std::ifstream(dump).rdbuf();
    const std::string state = text.str();
    // Standing on the first room's floor: capsule centre half its 1.8 height above it.
    const auto player = dumpedPosition(state, "Player");
    EXPECT_NEAR(player[0], 9.0f, 0.1f);
    EXPECT_NEAR(player[1], 0.9f, 0.05f);
    EXPECT_NEAR(player[2], 6.5f, 0.1f);
    // The enemies wander off the spots they were put on (room 1 and 2 centres, off by 1.5).
    const auto zombie = dumpedPosition(state, "Zombie1");
    EXPECT_GT(std::hypot(zombie[0] - 12.0f, zombie[2] - 23.5f), 1.0f);
}

// The player stands idle while the enemies find it. They used to crowd it and shove it across
// the room and through a wall piece, after which it fell without end: seeds 3 and 5 did so
// within 1100 frames (and seeds 3, 5, 9 and 10 within 3600). Standing its ground it is bitten
// instead, and lives past these frames (to frame 1496 and 2399).
TEST(DemoScene, AnIdlePlayerIsNeitherShovedNorPushedOutOfTheLevelByTheEnemies) {
    for (const char* seed : {"3", "5"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const engine::TemporaryDirectory folder;
        const std::string arguments = "--headless --scene Demo --seed " + std::string(seed) +
                                      " --data-dir " + (folder.path() / "data").string() +
                                      " --dump-state ";
        const std::string startDump = (folder.path() / "start.txt").string();
        const std::string endDump = (folder.path() / "end.txt").string();
        ASSERT_EQ(runGame(arguments + startDump + " --frames 2").exitCode, 0);
        const ProgramRun run = runGame(arguments + endDump + " --frames 1100");
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const auto read = [](const std::string& path) {
            std::ostringstream text;
            text << std::ifstream(path).rdbuf();
            return dumpedPosition(text.str(), "Player");
        };
        const auto start = read(startDump);
        const auto end = read(endDump);
        EXPECT_NEAR(end[1], 0.9f, 0.05f) << "on the floor";
        EXPECT_LT(std::hypot(end[0] - start[0], end[2] - start[2]), 0.1f) << "where it stood";
    }
}

/// Mean brightness (0 to 255, the channels' average) of the square of `half` pixels around
/// (x, y).
double brightnessAround(const engine::Image& image, std::int32_t x, std::int32_t y,
                        std::int32_t half) {
    double sum = 0.0;
    int count = 0;
    for (std::int32_t row = y - half; row <= y + half; ++row) {
        for (std::int32_t column = x - half; column <= x + half; ++column) {
            const engine::Rgba pixel = image.pixel(column, row);
            sum += (pixel.r + pixel.g + pixel.b) / 3.0;
            ++count;
        }
    }
    return sum / count;
}

/// The spread (standard deviation, 0 to 255) of the brightness of the square of `half` pixels
/// around (x, y): a textured surface varies from pixel to pixel, a flat colour hardly does.
double spreadAround(const engine::Image& image, std::int32_t x, std::int32_t y, std::int32_t half) {
    const double mean = brightnessAround(image, x, y, half);
    double sum = 0.0;
    int count = 0;
    for (std::int32_t row = y - half; row <= y + half; ++row) {
        for (std::int32_t column = x - half; column <= x + half; ++column) {
            const engine::Rgba pixel = image.pixel(column, row);
            const double value = (pixel.r + pixel.g + pixel.b) / 3.0 - mean;
            sum += value * value;
            ++count;
        }
    }
    return std::sqrt(sum / count);
}

/// The screen row of a floor point `distance` ahead of the player's eye, on a 480 row screen:
/// the eye stands 1.6 above the floor (capsule centre 0.9 plus the camera's 0.7) and the
/// vertical view is 70 degrees.
std::int32_t floorRowAhead(float distance) {
    const double focal = 240.0 / std::tan(35.0 * 3.14159265358979 / 180.0);
    return static_cast<std::int32_t>(
        std::lround(240.0 + focal * 1.6 / static_cast<double>(distance)));
}

/// The same for a ceiling point: the ceiling lies 3 above the floor, 1.4 above the eye.
std::int32_t ceilingRowAhead(float distance) {
    const double focal = 240.0 / std::tan(35.0 * 3.14159265358979 / 180.0);
    return static_cast<std::int32_t>(
        std::lround(240.0 - focal * 1.4 / static_cast<double>(distance)));
}

TEST(DemoScreenshot, TheLitRoomShowsBrighterThanTheDarkCorridorAhead) {
    const engine::TemporaryDirectory folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    const ProgramRun run = runGame("--scene Demo --seed " + std::string(kSeed) + " --data-dir " +
                                       (folder.path() / "data").string() +
                                       " --size 640x480 --frames 30 --screenshot " + shot.string(),
                                   engine::kInVirtualDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::ImageLoadResult read = engine::loadImage(shot);
    ASSERT_TRUE(read.image) << read.error;
    const engine::Image& image = *read.image;
    ASSERT_EQ(image.width(), 640);
    ASSERT_EQ(image.height(), 480);

    // The player looks along +z down the middle column: the room's floor 3.5 ahead lies
    // under the lamp, the corridor's 10 ahead beyond the room's wall.
    const double lit = brightnessAround(image, 320, floorRowAhead(3.5f), 4);
    const double dark = brightnessAround(image, 320, floorRowAhead(10.0f), 3);
    EXPECT_GT(lit, 45.0);
    EXPECT_GT(lit, dark + 25.0);
    EXPECT_GT(dark, 6.0) << "the dim ambient light still shows the corridor's floor";
    // Neither blank nor uniform: the lamp's pool fades toward the room's far end, and the
    // stones of the room's walls on both sides of the corridor show from pixel to pixel.
    EXPECT_GT(lit, brightnessAround(image, 320, floorRowAhead(6.0f), 3) + 8.0);
    EXPECT_GT(spreadAround(image, 100, 240, 12), 8.0);
    EXPECT_GT(spreadAround(image, 540, 240, 12), 8.0);

    // A ceiling closes the room and the corridor: no black void above the walls, and the
    // lamp lights the ceiling over the room more than the one over the corridor.
    const double roomCeiling = brightnessAround(image, 320, ceilingRowAhead(3.0f), 4);
    const double corridorCeiling = brightnessAround(image, 320, ceilingRowAhead(10.0f), 3);
    EXPECT_GT(roomCeiling, corridorCeiling + 10.0);
    EXPECT_GT(corridorCeiling, 6.0);

    // The health bar, full, lies over the scene at the bottom left: laid out as 300 x 24
    // pixels, its top 56 above the bottom edge, 24 from the left, on the 1280 x 720 reference
    // screen, so half of that here (the width's ratio, 0.5, is the smaller).
    const engine::Rgba bar = image.pixel(87, 480 - 22);
    EXPECT_GT(bar.r, 150);
    EXPECT_LT(bar.g, 60);
    EXPECT_LT(bar.b, 60);
}

}  // namespace
}  // namespace level
