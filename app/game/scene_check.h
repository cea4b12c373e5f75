#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace game_app {

/// `game --check-scenes [FILE...]`: loads every scene of the scene list, the templates the game
/// shell adds to levels, then each scene file given (a path inside the assets folder, from the
/// working folder or from the assets folder),
/// as the game would load them (every component, field, reference and asset checked), and
/// writes one line per scene to `out`: "ok" or the fault with its file and place. Returns
/// whether all of them loaded; a scene list that cannot be read counts as a fault.
bool checkScenes(const std::filesystem::path& assetsDirectory,
                 const std::vector<std::filesystem::path>& extraFiles, std::ostream& out);

}  // namespace game_app
