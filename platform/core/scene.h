#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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
    /// Lets go of the components, then the objects, without calling anything: the engine
    /// destroys a running scene's objects properly before that (Engine::unloadScene).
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
    /// The same components as plain pointers, destroyed ones included until the end of the
    /// frame: for engine services that walk thousands of them every frame. The list changes
    /// when components are added.
    template <typename T>
    std::span<Component* const> componentList() const;
    /// Changes whenever a component is attached to this scene or one of its components or
    /// objects is destroyed, and is never the same for two scenes: what a service derived from
    /// the scene's components is still in step while this stays the same.
    std::uint64_t componentsStamp() const { return components_.stamp(); }

    /// The objects listed as changed (see SceneObject::noteChange) since the last call, each
    /// once, in the order of their first change; destroyed ones are dropped at the end of the
    /// frame. A change of an object concerns its descendants too. Meant for the one service
    /// that keeps world placements between frames (the renderer): taking empties the list.
    /// Listing starts with the first call, which returns nothing: until then no one has
    /// anything derived from the scene that a change could make stale.
    std::vector<SceneObject*> takeChangedObjects();
    /// Whether takeChangedObjects was called: a scene not listing its changes yet is new to
    /// whoever would take them (even at the address of a scene gone before).
    bool listsChanges() const { return changesTaken_; }

  private:
    friend class Engine;
    friend class SceneObject;

    /// A new empty object at the scene root, for the engine's own use.
    SceneObject& makeObject(SceneObject::Name name);
    /// Drops destroyed objects and components (end of frame, never inside a handler); nothing
    /// to do unless something was destroyed since the last time.
    void compact();
    /// An object or component of this scene was destroyed.
    void noteDestruction() {
        destroyedSinceCompact_ = true;
        components_.restamp();
    }

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool running_ = false;
    bool destroyedSinceCompact_ = false;
    std::vector<SceneObject*> objects_;         ///< owning
    std::vector<SceneObject*> changedObjects_;  ///< see takeChangedObjects
    bool changesTaken_ = false;                 ///< takeChangedObjects was called
    /// Every component in order of attachment: the order in which handlers run.
    SceneComponents components_;
};

template <typename T>
std::span<Component* const> Scene::componentList() const {
    const auto isA = [](const Component& component) {
        if constexpr (std::is_base_of_v<T, Component>)
            return true;
        else
            return dynamic_cast<const T*>(&component) != nullptr;
    };
    return components_.ofType(typeid(T), isA);
}

template <typename T>
std::vector<Ref<T>> Scene::findComponents() const {
    const std::span<Component* const> members = componentList<T>();
    std::vector<Ref<T>> all;
    all.reserve(members.size());
    for (const Component* component : members) {
        if (!component->destroyed())
            all.push_back(Ref<T>::fromChecked(component->ref()));
    }
    return all;
}

}  // namespace engine
