#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/asset_library.h"
#include "platform/core/load_context.h"

namespace engine {

/// Reading one asset file (a material, a mesh, ...): messages name the file and the place in
/// it, assets named inside load through the same assets folder, and object references are
/// refused, since an asset belongs to no scene.
class AssetFileContext final : public LoadContext {
  public:
    explicit AssetFileContext(const AssetSource& source) : source_(source) {}

    const std::string& sourceName() const override { return source_.relativePath(); }
    Outcome<ObjectRef> findObject(const DataNode& node) override;
    AssetLibrary& assets() override { return source_.library(); }
    const ComponentRegistry& components() const override;

    /// Refuses a node that is not a record, or a record with keys other than `allowed`.
    Outcome<void> expectRecord(const DataNode& node, std::string_view what,
                               std::initializer_list<const char*> allowed) const;

  private:
    const AssetSource& source_;
};

}  // namespace engine
