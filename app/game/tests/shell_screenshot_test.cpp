// The menu, the pause panel, the settings screen and a level's display as a player sees them,
// at three window sizes: each shows something, and its elements stand in the same places
// relative to the window at every size.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/game/tests/program_run.h"
#include "platform/image/image_file.h"
#include "platform/testing/temporary_directory.h"

namespace game_app {
namespace {

struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{640, 360}, {1280, 720}, {1920, 1080}};

/// Mean brightness of the cells of a 32 x 18 grid laid over the picture: what stands where,
/// whatever the picture's size.
constexpr int kColumns = 32;
constexpr int kRows = 18;
using Layout = std::array<double, kColumns * kRows>;

Layout layoutOf(const engine::Image& image) {
    Layout cells{};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int x0 = column * image.width() / kColumns;
            const int x1 = (column + 1) * image.width() / kColumns;
            const int y0 = row * image.height() / kRows;
            const int y1 = (row + 1) * image.height() / kRows;
            double sum = 0.0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const engine::Rgba p = image.pixel(x, y);
                    sum += (p.r + p.g + p.b) / 3.0;
                }
            }
            cells[static_cast<std::size_t>(row * kColumns + column)] =
                sum / ((x1 - x0) * (y1 - y0));
        }
    }
    return cells;
}

struct ShellScreenshots : testing::Test {
    engine::TemporaryDirectory folder;

    /// Takes a screenshot of `scene` at `size` after `frames` frames of the input `script`
    /// (written for a 1280 x 720 window; pointer positions are scaled to the size).
    engine::Image shoot(const std::string& name, const std::string& scene, Size size, int frames,
                        const std::vector<std::string>& script = {}) {
        const std::string tag = name + "_" + std::to_string(size.width);
        const std::filesystem::path shot = folder.path() / (tag + ".png");
        std::string input;
        if (!script.empty()) {
            const std::filesystem::path file = folder.path() / (tag + ".txt");
            std::ofstream out(file);
            for (const std::string& line : script) {
                float x = 0.0f;
                float y = 0.0f;
                int frame = 0;
                if (std::sscanf(line.c_str(), "%d pointer %f %f", &frame, &x, &y) == 3) {
                    out << frame << " pointer " << x * static_cast<float>(size.width) / 1280.0f
                        << " " << y * static_cast<float>(size.height) / 720.0f << "\n";
                } else {
                    out << line << "\n";
                }
            }
            input = " --input " + file.string();
        }
        const ProgramRun run = engine::runProgram(
            std::string(engine::kInVirtualDisplay) + GAME_PROGRAM + " --scene " + scene + " --seed 3 --size " +
            std::to_string(size.width) + "x" + std::to_string(size.height) + " --frames " +
            std::to_string(frames) + input + " --screenshot " + shot.string() + " --data-dir " +
            (folder.path() / tag).string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const engine::ImageLoadResult read = engine::loadImage(shot);
        EXPECT_TRUE(read.image) << read.error;
        return read.image ? *read.image : engine::Image(1, 1, engine::Rgba{});
    }

    /// Shoots at each size and compares each layout with the one at 1280 x 720.
    void expectSameAtEverySize(const std::string& name, const std::string& scene, int frames,
                               const std::vector<std::string>& script = {}) {
        std::vector<Layout> layouts;
        for (const Size size : kSizes) {
            const engine::Image image = shoot(name, scene, size, frames, script);
            ASSERT_EQ(image.width(), size.width) << name;
            std::set<std::uint32_t> colours;
            for (int y = 0; y < image.height(); y += 3) {
                for (int x = 0; x < image.width(); x += 3) {
                    const engine::Rgba p = image.pixel(x, y);
                    colours.insert(p.r << 16 | p.g << 8 | p.b);
                }
            }
            EXPECT_GT(colours.size(), 40u) << name << " at " << size.width << " is blank";
            layouts.push_back(layoutOf(image));
        }
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            double difference = 0.0;
            for (std::size_t cell = 0; cell < layouts[i].size(); ++cell)
                difference += std::abs(layouts[i][cell] - layouts[1][cell]);
            difference /= static_cast<double>(layouts[i].size());
            // Text drawn at another size spreads its ink a little differently; anything that
            // moved or changed size would shift whole cells.
            EXPECT_LT(difference, 6.0) << name << " at " << kSizes[i].width << " x "
                                       << kSizes[i].height << " is laid out differently";
        }
    }
};

TEST_F(ShellScreenshots, TheMainMenu) {
    expectSameAtEverySize("menu", "MainMenu", 5);
}

TEST_F(ShellScreenshots, ALevelsDisplay) {
    expectSameAtEverySize("level", "Level1", 20);
}

TEST_F(ShellScreenshots, ThePausePanel) {
    expectSameAtEverySize("pause", "Level1", 20, {"10 down Escape", "11 up Escape"});
}

TEST_F(ShellScreenshots, TheSettingsScreenFromThePausePanel) {
    // Settings is the pause panel's second button, at 0.53 of the height.
    expectSameAtEverySize(
        "settings", "Level1", 24,
        {"10 down Escape", "11 up Escape", "14 pointer 640 382", "15 down Mouse0", "16 up Mouse0"});
}

}  // namespace
}  // namespace game_app
