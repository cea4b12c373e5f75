#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/missing_reference_error.h"

namespace engine {

/// How an asset type is read from its file. Specialise it for each asset type A:
///
///     template <> struct AssetTraits<Material> {
///         static constexpr const char* kKind = "material";      // for messages
///         static Outcome<std::shared_ptr<const Material>> load(const AssetSource& source);
///     };
template <typename A>
struct AssetTraits;

/// A checked reference to a loaded asset (a material, a template, later clips and controllers).
/// Reading an empty one throws MissingReferenceError. Assets are shared and read-only.
template <typename A>
class AssetRef {
  public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<const A> asset, std::string path)
        : asset_(std::move(asset)), path_(std::move(path)) {}

    const A& get() const {
        if (!asset_) {
            throw MissingReferenceError(std::string("no ") + AssetTraits<A>::kKind +
                                        " is assigned");
        }
        return *asset_;
    }
    const A* operator->() const { return &get(); }
    const A& operator*() const { return get(); }

    /// The asset itself, shared with every reference to the same file; empty when unassigned.
    const std::shared_ptr<const A>& shared() const { return asset_; }
    bool empty() const { return !asset_; }
    explicit operator bool() const { return static_cast<bool>(asset_); }
    /// The asset's path inside the assets folder, e.g. "materials/floor.json".
    const std::string& path() const { return path_; }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }

  private:
    std::shared_ptr<const A> asset_;
    std::string path_;
};

}  // namespace engine
