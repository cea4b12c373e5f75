#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/outcome.h"

namespace engine {

class AssetLibrary;

/// The ordered list of the game's scenes: a scene's place in it is its build index.
class SceneList {
  public:
    struct Entry {
        std::string name;  ///< e.g. "Shop Scene"
        std::string file;  ///< its scene file in the assets folder, e.g. "scenes/shop.json"
    };

    /// The usual place of the list in the assets folder.
    static constexpr const char* kDefaultPath = "scenes/scene_list.json";

    SceneList() = default;
    explicit SceneList(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    /// Reads the list file: {"scenes": [{"name": "...", "file": "..."}, ...]}. Names must be
    /// unique and non-empty; files must lie in the assets folder.
    static Outcome<SceneList> read(AssetLibrary& assets,
                                   std::string_view relativePath = kDefaultPath);

    const std::vector<Entry>& entries() const { return entries_; }
    int size() const { return static_cast<int>(entries_.size()); }
    std::optional<int> indexOf(std::string_view name) const;
    /// The entry at `buildIndex`, or null past the ends.
    const Entry* at(int buildIndex) const;

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
