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
    /// A scene name, or a build index when all digits (and no scene has that name).
    std::string scene = "0";
    std::int64_t frames = 60;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::filesystem::path> assetsDirectory;
};

/// Reads the arguments after the program name. A failure is one line naming the option.
engine::Outcome<RunnerOptions> parseRunnerOptions(const std::vector<std::string>& arguments);

/// The text of --help.
std::string runnerUsage();

}  // namespace game_app
