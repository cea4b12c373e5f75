#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <variant>

namespace engine {

/// Moves a store file that cannot be used out of the way, so a fresh one can take its place
/// without a byte of the old one being lost: `<file>.damaged-<UTC time>` (with "-2", "-3" ...
/// when that name is taken; an existing file is never replaced), and its write-ahead log or
/// rollback journal beside it under the same new name. The shared-memory index, which only
/// caches the log, is removed, as are empty logs. Returns where the file went, or why it
/// could not be moved (then the file and its logs may still be where they were).
std::variant<std::filesystem::path, std::string> moveDamagedFileAside(
    const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace engine
