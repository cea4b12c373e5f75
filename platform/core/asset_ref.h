#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/missing_reference_error.h"
#include "platform/core/shared_value.h"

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
///
/// The asset and its path are held together in one shared record, so that a reference is one
/// pointer wide and copying it (a template copied for every wall piece of a level) copies no
/// text and no owner of the asset.
template <typename A>
class AssetRef {
  public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<const A> asset, std::string path)
        : loaded_(SharedValue<Loaded>::make(Loaded{std::move(asset), std::move(path)})) {}

    const A& get() const {
        if (empty()) {
            throw MissingReferenceError(std::string("no ") + AssetTraits<A>::kKind +
                                        " is assigned");
        }
        return *loaded_->asset;
    }
    const A* operator->() const { return &get(); }
    const A& operator*() const { return get(); }

    /// The asset itself, shared with every reference to the same file; empty when unassigned.
    const std::shared_ptr<const A>& shared() const { return loaded_ ? loaded_->asset : kNoAsset; }
    bool empty() const { return !shared(); }
    explicit operator bool() const { return !empty(); }
    /// The asset's path inside the assets folder, e.g. "materials/floor.json".
    const std::string& path() const { return loaded_ ? loaded_->path : kNoPath; }

    friend bool operator==(const AssetRef& a, const AssetRef& b) {
        return a.shared() == b.shared();
    }

  private:
    struct Loaded {
        std::shared_ptr<const A> asset;
        std::string path;
    };

    static inline const std::shared_ptr<const A> kNoAsset;
    static inline const std::string kNoPath;

    SharedValue<Loaded> loaded_;
};

}  // namespace engine
