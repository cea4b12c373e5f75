#pragma once

#include <memory>
#include <string>

#include "platform/base/outcome.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object_ref.h"

namespace engine {

class AssetSource;
class Scene;
class SceneObject;

/// A tree of objects with their components, read from a template file and kept aside, never
/// run, to be copied into scenes (Engine::copy): walls, projectiles, effects.
class ObjectTemplate {
  public:
    ObjectTemplate(std::unique_ptr<Scene> originals, ObjectRef root);
    ~ObjectTemplate();

    /// The root of the kept-aside tree.
    const SceneObject& root() const;

  private:
    std::unique_ptr<Scene> originals_;
    ObjectRef root_;
};

/// A reference to a template file, e.g. a field `TemplateRef wallVertical;`.
using TemplateRef = AssetRef<ObjectTemplate>;

template <>
struct AssetTraits<ObjectTemplate> {
    static constexpr const char* kKind = "template";
    static Outcome<std::shared_ptr<const ObjectTemplate>> load(const AssetSource& source);
};

}  // namespace engine
