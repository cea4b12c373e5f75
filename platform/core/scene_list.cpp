/*
 * Reads the list of scenes from a data file and translates between scene names and build indices.
 * Reading stops at the first fault and returns an error naming the place, so a caller gets a
 * complete, checked list or none. The index is simply the position in the file, so reordering
 * entries renumbers the scenes.
 */
#include "platform/core/scene_list.h"

#include <set>

#include "platform/core/asset_library.h"

namespace engine {

Outcome<SceneList> SceneList::read(AssetLibrary& assets, std::string_view relativePath) {
    using Result = Outcome<SceneList>;
    const std::string source(relativePath);
    auto file = assets.resolve(relativePath);
    if (!file)
        return Result::failure(file.error());
    auto document = DataDocument::read(file.value(), source);
    if (!document)
        return Result::failure(document.error());

    const DataNode root = document.value().root();
    const auto scenes = root.isRecord() ? root.member("scenes") : std::nullopt;
    if (!scenes || !scenes->isList()) {
        return Result::failure(source + ": " + root.path() +
                               ": expected a record with a list \"scenes\", found " +
                               root.describe());
    }
    std::vector<Entry> entries;
    std::set<std::string> names;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const DataNode item = scenes->element(i);
        const auto name = item.isRecord() ? item.member("name") : std::nullopt;
        const auto path = item.isRecord() ? item.member("file") : std::nullopt;
        // The tests run left to right, so text() is reached on strings alone. The size test
        // refuses records with further members.
        if (!name || !path || !name->isString() || !path->isString() || name->text().empty() ||
            item.size() != 2) {
            return Result::failure(source + ": " + item.path() +
                                   ": expected {\"name\": \"...\", \"file\": \"...\"}, found " +
                                   item.describe());
        }
        // insert reports false for a name already seen. indexOf returns the first match, so a
        // second scene of that name could not be reached by name.
        if (!names.insert(name->text()).second) {
            return Result::failure(source + ": " + name->path() + ": the scene name \"" +
                                   name->text() + "\" is used twice");
        }
        // Resolved here as a check; the entry keeps the path as written, and the director resolves
        // it again when loading.
        if (auto sceneFile = assets.resolve(path->text()); !sceneFile) {
            return Result::failure(source + ": " + path->path() + ": " + sceneFile.error());
        }
        entries.push_back({name->text(), path->text()});
    }
    return SceneList(std::move(entries));
}

std::optional<int> SceneList::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// With three entries, 0 to 2 give an entry, while -1 and 3 give null. The pointer is good as long
// as this list is neither reassigned nor destroyed.
const SceneList::Entry* SceneList::at(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= size())
        return nullptr;
    return &entries_[static_cast<std::size_t>(buildIndex)];
}

}  // namespace engine
