#pragma once

#include <limits>
#include <string>

#include "platform/core/asset_library.h"
#include "platform/core/load_context.h"

namespace engine {

/// Reading an animation asset file (a clip or a state machine): messages name the file and
/// the place in it, and clips named inside load through the same assets folder.
class AnimationFileContext final : public LoadContext {
  public:
    explicit AnimationFileContext(const AssetSource& source) : source_(source) {}

    const std::string& sourceName() const override { return source_.relativePath(); }
    Outcome<ObjectRef> findObject(const DataNode& node) override;
    AssetLibrary& assets() override { return source_.library(); }
    const ComponentRegistry& components() const override;

    /// Refuses keys of `record` other than `allowed` (a list such as {"time", "value"}).
    Outcome<void> onlyKeys(const DataNode& record,
                           std::initializer_list<const char*> allowed) const;
    /// A finite number from `minimum` to `maximum`, as a float.
    Outcome<void> readNumber(const DataNode& node, float minimum, float& out,
                             float maximum = std::numeric_limits<float>::max()) const;

  private:
    const AssetSource& source_;
};

}  // namespace engine
