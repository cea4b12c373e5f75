#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Name of the game's folder inside the user's data home.
inline constexpr const char* kDataDirectoryName = "gloomcrawl";

/// Where the game keeps what it saves for the player: $XDG_DATA_HOME/gloomcrawl when that
/// variable is set to an absolute path, else $HOME/.local/share/gloomcrawl (with the home
/// folder from the user database when HOME is unset or relative). Empty when no home folder
/// can be found at all; prepareDataDirectory then explains.
std::filesystem::path defaultDataDirectory();

/// The rule of defaultDataDirectory on given variable values (nullptr = unset), without
/// the user-database fallback.
std::filesystem::path dataDirectoryFrom(const char* xdgDataHome, const char* home);

/// Makes sure `directory` exists and can hold files: creates it and any missing parents,
/// each created folder readable by its owner only (0700); folders that already exist keep
/// their permissions. Returns nullopt when the directory is ready, else a message naming
/// the path and the reason.
std::optional<std::string> prepareDataDirectory(const std::filesystem::path& directory);

}  // namespace engine
