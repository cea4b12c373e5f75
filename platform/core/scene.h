#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/scene_components.h"
#include "platform/core/scene_object.h"

namespace engine {

class Engine;

/// The objects of one scene, in the order they were made. The engine runs the active scene;
/// a scene being loaded in the background, and the kept-aside originals of templates, are
/// scenes that never run.
class Scene {
  public:
    /// `buildIndex` is the scene's place in the scene list, -1 when not from it.
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    /// Lets go of the objects without calling anything: the engine destroys a running scene's
    /// objects properly before that (Engine::unloadScene).
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    /// True while this is the engine's active scene.
    bool running() const { return running_; }

    /// A new empty object at the scene root.
    ObjectRef createObject(std::string name);
    /// The first object (active or not, in creation order) named `name`, else empty.
    ObjectRef findObject(std::string_view name) const;
    /// The objects at the root, in order.
    std::vector<ObjectRef> rootObjects() const;
    /// Objects not destroyed.
    std::size_t objectCount() const;
    /// Every component of type T (or derived) in the scene, in order of attachment. The first
    /// call for a type looks at every component once; later calls cost in proportion to the
    /// components of that type.
    template <typename T>
    std::vector<Ref<T>> findComponents() const;

  private:
    friend class Engine;
    friend class SceneObject;

    /// A new empty object at the scene root, for the engine's own use.
    SceneObject& makeObject(std::string name);
    /// Drops destroyed objects and components (end of frame, never inside a handler); nothing
    /// to do unless something was destroyed since the last time.
    void compact();
    /// An object or component of this scene was destroyed.
    void noteDestruction() { destroyedSinceCompact_ = true; }

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool running_ = false;
    bool destroyedSinceCompact_ = false;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    /// Every component in order of attachment: the order in which handlers run.
    SceneComponents components_;
};

template <typename T>
std::vector<Ref<T>> Scene::findComponents() const {
    const auto isA = [](const Component& component) {
        if constexpr (std::is_base_of_v<T, Component>)
            return true;
        else
            return dynamic_cast<const T*>(&component) != nullptr;
    };
    const std::vector<Component*>& members = components_.ofType(typeid(T), isA);
    std::vector<Ref<T>> all;
    all.reserve(members.size());
    for (const Component* component : members) {
        if (!component->destroyed())
            all.push_back(Ref<T>::fromChecked(component->ref()));
    }
    return all;
}

}  // namespace engine
