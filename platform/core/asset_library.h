#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/base/outcome.h"
#include "platform/core/asset_ref.h"
#include "platform/serialization/data_document.h"

namespace engine {

class AssetLibrary;
class Engine;

/// The file of an asset being loaded, handed to AssetTraits<A>::load.
class AssetSource {
  public:
    AssetSource(AssetLibrary& library, std::string relativePath, std::filesystem::path file)
        : library_(library), relativePath_(std::move(relativePath)), file_(std::move(file)) {}

    /// The path as written in the content, relative to the assets folder.
    const std::string& relativePath() const { return relativePath_; }
    /// The resolved file on disk.
    const std::filesystem::path& file() const { return file_; }
    AssetLibrary& library() const { return library_; }
    Engine& engine() const;

    /// The file parsed as a data document (errors name relativePath()).
    Outcome<DataDocument> readDocument() const;
    /// Largest file readBytes reads: a 4096 x 4096 picture uncompressed. Unit: bytes.
    static constexpr std::uintmax_t kMaxBytes = 64u * 1024u * 1024u;

    /// The file's bytes; a file larger than kMaxBytes is refused.
    Outcome<std::string> readBytes() const;

  private:
    AssetLibrary& library_;
    std::string relativePath_;
    std::filesystem::path file_;
};

/// The assets folder: resolves asset paths inside it and loads each asset once.
///
/// Asset paths are relative, with "/" between names. A path that is absolute, has a ".."
/// step, or reaches a file outside the folder through a symbolic link is refused, as is a
/// path to nothing.
class AssetLibrary {
  public:
    AssetLibrary(Engine& engine, std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    Engine& engine() const { return engine_; }

    /// The file an asset path names, or why it may not be used.
    Outcome<std::filesystem::path> resolve(std::string_view relativePath) const;

    /// Loads the asset at `relativePath` as an A, or returns the one loaded before.
    template <typename A>
    Outcome<AssetRef<A>> load(std::string_view relativePath);

    /// Forgets every loaded asset (those in use stay alive with their users).
    void clear() { cache_.clear(); }

  private:
    Engine& engine_;
    std::filesystem::path root_;
    std::map<std::pair<std::type_index, std::filesystem::path>, std::shared_ptr<const void>> cache_;
    std::set<std::filesystem::path> loading_;  ///< assets being loaded: a cycle guard
};

template <typename A>
Outcome<AssetRef<A>> AssetLibrary::load(std::string_view relativePath) {
    using Result = Outcome<AssetRef<A>>;
    auto file = resolve(relativePath);
    if (!file)
        return Result::failure(file.error());
    const auto key = std::make_pair(std::type_index(typeid(A)), file.value());
    if (const auto cached = cache_.find(key); cached != cache_.end()) {
        return AssetRef<A>(std::static_pointer_cast<const A>(cached->second),
                           std::string(relativePath));
    }
    if (!loading_.insert(file.value()).second) {
        return Result::failure(std::string(AssetTraits<A>::kKind) + " \"" +
                               std::string(relativePath) + "\" refers to itself");
    }
    auto loaded = AssetTraits<A>::load(AssetSource(*this, std::string(relativePath), file.value()));
    loading_.erase(file.value());
    if (!loaded)
        return Result::failure(loaded.error());
    cache_.emplace(key, loaded.value());
    return AssetRef<A>(loaded.value(), std::string(relativePath));
}

}  // namespace engine
