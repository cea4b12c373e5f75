#pragma once

#include <string>
#include <string_view>

#include "platform/base/outcome.h"
#include "platform/core/asset_library.h"
#include "platform/core/object_ref.h"
#include "platform/serialization/data_node.h"

namespace engine {

class ComponentRegistry;

/// What a field reader may ask of the scene or template file being read: where it is (for
/// messages), the objects of the file, the assets folder.
class LoadContext {
  public:
    virtual ~LoadContext() = default;

    /// The file being read, as named in messages, e.g. "scenes/level_1.json".
    virtual const std::string& sourceName() const = 0;
    /// The object a reference names: a path of object names from a root object of the same
    /// file down, e.g. "Player/Camera". Fails for unknown or ambiguous paths.
    virtual Outcome<ObjectRef> findObject(const DataNode& pathNode) = 0;
    virtual AssetLibrary& assets() = 0;
    virtual const ComponentRegistry& components() const = 0;

    /// "file: path: expected <expected>, found <what the node holds>".
    Outcome<void> mismatch(const DataNode& node, std::string_view expected) const;
    /// "file: path: <message>".
    Outcome<void> problem(const DataNode& node, std::string_view message) const;

    /// Reads an asset reference: a path string into the assets folder.
    template <typename A>
    Outcome<void> loadAsset(const DataNode& node, AssetRef<A>& out) {
        if (!node.isString()) {
            return mismatch(node, std::string("the path of a ") + AssetTraits<A>::kKind);
        }
        auto loaded = assets().template load<A>(node.text());
        if (!loaded)
            return problem(node, loaded.error());
        out = std::move(loaded.value());
        return Outcome<void>::success();
    }
};

}  // namespace engine
