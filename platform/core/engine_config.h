#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

/// How an engine is set up. Created once, validated where it enters (the command line, the
/// test fixture).
struct EngineConfig {
    /// The assets folder: scenes, templates, materials, ...
    std::filesystem::path assetsDirectory;
    /// The player's data folder (preference store, log file); created if missing. Empty: none,
    /// so nothing is saved and no log file is written.
    std::filesystem::path dataDirectory;
    /// The preference and settings stores live in memory for this run even with a data folder,
    /// which then holds only the log: a replay starts from the recorded preferences and must
    /// leave the player's own stores as they are.
    bool storesInMemory = false;
    /// Seed of the engine's random numbers; none: a different stream each run (its seed is
    /// logged, so the run can be repeated).
    std::optional<std::uint64_t> seed;
    /// Headless: no rendering step.
    bool headless = true;
    /// Log lines also go to the terminal (standard error).
    bool logToTerminal = true;
};

/// Name of the log file in the data folder, beside the preference store.
inline constexpr const char* kLogFileName = "game.log";

}  // namespace engine
