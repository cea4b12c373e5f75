#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/outcome.h"

namespace game_app {

/// The command line of `game`, validated.
struct RunnerOptions {
    bool headless = false;
    bool help = false;
    /// A scene name, or a build index when all digits (and no scene has that name); none: 0.
    std::optional<std::string> scene;
    /// None: as many as the input script runs (to its end line), else 60.
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::filesystem::path> assetsDirectory;
    /// An input timeline that drives the run instead of the devices.
    std::optional<std::filesystem::path> inputFile;
    /// Where to write the session recording of this run.
    std::optional<std::filesystem::path> recordFile;
    /// A session recording to replay; it sets the scene, seed, frames and input.
    std::optional<std::filesystem::path> replayFile;
    /// Where to write the final state (objects, preferences) for comparing runs.
    std::optional<std::filesystem::path> dumpStateFile;
    /// The window's inner size in pixels (windowed runs).
    std::int32_t windowWidth = 1280;
    std::int32_t windowHeight = 720;
    bool windowSizeGiven = false;
    bool fullscreen = false;
    /// Render the frames, write the last one here as a PNG, then exit (windowed runs).
    std::optional<std::filesystem::path> screenshotFile;
    /// Load every scene of the list and these files, report each fault, and exit.
    bool checkScenes = false;
    std::vector<std::filesystem::path> scenesToCheck;
};

/// Reads the arguments after the program name. A failure is one line naming the option.
engine::Outcome<RunnerOptions> parseRunnerOptions(const std::vector<std::string>& arguments);

/// The text of --help.
std::string runnerUsage();

}  // namespace game_app
