#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/game/runner_options.h"

namespace game_app {

/// Exit codes of `game`.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;   ///< the run happened, but an output file was not written
inline constexpr int kExitRefused = 2;  ///< bad options or files, a scene that cannot be loaded

/// One frame of game time in headless runs, seconds.
inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

/// The assets folder for a program at `executable`: the first "assets" folder with a scene
/// list found beside it or in a folder above, else the source tree's.
std::filesystem::path findAssetsDirectory(const std::filesystem::path& executable);

/// Runs `game` with parsed options; messages that are not log lines go to `out` and `err`.
/// Returns the exit code.
int runGame(const RunnerOptions& options, const std::filesystem::path& executable,
            std::ostream& out, std::ostream& err);

}  // namespace game_app
