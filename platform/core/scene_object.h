#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/child_list.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/interned_strings.h"
#include "platform/core/object_ref.h"
#include "platform/core/shared_value.h"
#include "platform/math/rotation.h"
#include "platform/math/vec3.h"

namespace engine {

class Engine;
class Scene;

/// How re-parenting treats an object's placement.
enum class ParentPlacement {
    keepWorld,  ///< the object stays where it is in the world; its local values change
    keepLocal   ///< the local values stay; the object moves with its new parent
};

/// An object of a scene: name, tag, layer, active flag, placement in a parent and child tree,
/// and the components attached to it. Objects are made by the engine (Engine::createObject,
/// Engine::copy, the scene loader) and referred to through ObjectRef.
///
/// Placement: local position, rotation and scale relative to the parent; world values are
/// composed up the chain (a parent's scale scales its children's positions; world scale is the
/// per-axis product, exact unless a parent with per-axis scale is rotated).
///
/// An object lives in a block of its own (see RefAnchor), owned by its scene. A level has two
/// objects for each of its wall pieces, so the fields are packed: 96 bytes.
class SceneObject {
    /// Lets only the engine's own parts make objects (Scene, through RefAnchor::make).
    class CreationKey {
        friend class Scene;
        CreationKey() = default;
    };

  public:
    static constexpr std::int32_t kLayerCount = 32;

    /// Empty or not, the same text: a name shared by the copies of an original.
    using Name = SharedValue<std::string>;

    SceneObject(CreationKey, Engine& engine, Scene& scene, Name name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // ---- Identity ----------------------------------------------------------------------------

    const std::string& name() const { return name_ ? *name_ : kUnnamed; }
    void setName(std::string name);
    /// The tag, e.g. "Player", "Shadow", "Zombie"; empty when untagged.
    const std::string& tag() const;
    void setTag(std::string_view tag);
    bool hasTag(std::string_view text) const { return tag() == text; }
    /// Physics layer, 0 to 31. Setting another value throws std::out_of_range.
    std::int32_t layer() const { return static_cast<std::int32_t>(layer_); }
    void setLayer(std::int32_t layer);
    /// Names from the scene root down to this object, joined by "/", for messages.
    std::string path() const;
    ObjectRef ref() const;
    /// A number naming this object, unique within its engine and never reused (for services
    /// that keep their own tables, for logs and hashes). 0 names no object.
    std::uint64_t id() const { return id_; }
    Engine& engine() const;
    bool destroyed() const { return destroyed_; }

    // ---- Active flag ---------------------------------------------------------------------------

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // ---- Placement -----------------------------------------------------------------------------

    // The world placement is inline for an object at the root, the common case of the objects
    // that game code asks most (agents, the player); below a parent it is composed out of line.
    Vec3 position() const {
        return parent_ == nullptr ? localPosition_ : parent_->toWorldPoint(localPosition_);
    }
    void setPosition(Vec3 worldPosition);
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        noteChange();
    }
    Rotation rotation() const { return parent_ == nullptr ? localRotation_ : composedRotation(); }
    void setRotation(Rotation worldRotation);
    Rotation localRotation() const { return localRotation_; }
    void setLocalRotation(Rotation rotation) { setNormalizedLocalRotation(rotation.normalized()); }
    /// setLocalRotation for a rotation that its caller has normalized already, as
    /// setLocalRotation would (Rotation::normalized, RotationBatch): kept as it is.
    void setNormalizedLocalRotation(Rotation normalized) {
        localRotation_ = normalized;
        noteChange();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        noteChange();
    }
    void setLocalScale(float uniform) { setLocalScale(Vec3{uniform, uniform, uniform}); }
    Vec3 worldScale() const { return parent_ == nullptr ? localScale_ : composedScale(); }
    /// The object's axes in the world (unit length): forward is local +z, right +x, up +y.
    Vec3 forward() const { return rotation().forward(); }
    Vec3 right() const { return rotation().right(); }
    Vec3 up() const { return rotation().up(); }
    /// A world point expressed in this object's local frame, and back.
    Vec3 toLocalPoint(Vec3 worldPoint) const;
    Vec3 toWorldPoint(Vec3 localPoint) const;

    /// Lists this object among its scene's changed objects (Scene::takeChangedObjects) until
    /// that list is next taken (once anyone takes it). New objects, placement changes, a new parent
    /// and components attached or destroyed do so themselves; a component whose own change alters
    /// what the object shows (a mesh holder given another mesh) calls it.
    void noteChange() {
        if (!changeNoted_)
            listAsChanged();
    }

    // ---- Hierarchy -----------------------------------------------------------------------------

    /// The parent; empty for an object at the scene root.
    ObjectRef parent() const;
    /// The parent itself, nullptr at the scene root: for engine code that walks the hierarchy
    /// of thousands of objects within one frame, where making checked handles would add up.
    const SceneObject* parentObject() const { return parent_; }
    /// Makes this object the last child of `newParent` (empty: the scene root). Refuses, with
    /// std::invalid_argument, a parent that is this object or one of its descendants, destroyed,
    /// or in another scene.
    void setParent(ObjectRef newParent, ParentPlacement placement = ParentPlacement::keepWorld);
    std::size_t childCount() const { return children_.size(); }
    /// The child at `index` in order; throws std::out_of_range past the end.
    ObjectRef child(std::size_t index) const;
    std::vector<ObjectRef> children() const;
    /// The first direct child named `name`, else empty.
    ObjectRef findChild(std::string_view name) const;
    /// True when `ancestor` is this object's parent, grandparent, ...
    bool isDescendantOf(const SceneObject& ancestor) const;

    // ---- Components ----------------------------------------------------------------------------

    /// Attaches a new component of a registered type; it starts at step 2 of the next frame.
    /// Throws std::logic_error for a type not registered with the engine.
    template <typename T>
    Ref<T> addComponent() {
        return Ref<T>::fromChecked(addComponent(typeid(T)));
    }
    /// Attaches a new component of the registered type named `typeName`; empty when unknown.
    ComponentRef addComponentByName(std::string_view typeName);

    /// The first component of type T (or derived) on this object, else empty.
    template <typename T>
    Ref<T> findComponent() const;
    /// The first on this object or its descendants (depth first, in child order), inactive
    /// ones included.
    template <typename T>
    Ref<T> findComponentBelow() const;
    /// The first on this object or its ancestors, nearest first.
    template <typename T>
    Ref<T> findComponentAbove() const;
    /// All on this object, in order.
    template <typename T>
    std::vector<Ref<T>> findComponents() const;
    /// All on this object and its descendants (depth first, in child order).
    template <typename T>
    std::vector<Ref<T>> findComponentsBelow() const;

    std::size_t componentCount() const;
    ComponentRef componentAt(std::size_t index) const;

    // ---- Messages ------------------------------------------------------------------------------

    /// Calls the message handler `message` (described by the component types, e.g.
    /// "TakeDamage") with `argument` on every component of this object that has one, each as a
    /// handler of its own. Logs an error when no component here receives it.
    void deliverMessage(std::string_view message, float argument);

  private:
    friend class Engine;
    friend class Scene;

    ComponentRef addComponent(const std::type_info& type);
    /// Attached components in order, as a list of their own: for walks during which handlers
    /// may attach or destroy components of this object.
    std::vector<Component*> componentsNow() const;
    void appendComponent(Component& component);
    void unlinkComponent(const Component& component);
    void listAsChanged();
    /// rotation() and worldScale() of an object with a parent.
    Rotation composedRotation() const;
    Vec3 composedScale() const;
    /// Brings activeInHierarchy_ of this object and its descendants in line with their flags
    /// and parents (after a change of either).
    void refreshActiveInHierarchy();

    /// Visits this object and its descendants depth first, in child order, while `visit`
    /// returns true.
    void visitBelow(const std::function<bool(const SceneObject&)>& visit) const;

    static inline const std::string kUnnamed;

    Scene* scene_;
    std::uint64_t id_;
    /// Shared with the copies of this object: a level's wall pieces carry the few names of
    /// their template's objects. Empty for the empty name.
    Name name_;
    SceneObject* parent_ = nullptr;
    /// The first attached component; each links to the next (Component::nextOnObject_).
    Component* firstComponent_ = nullptr;
    [[no_unique_address]] ChildList children_;  ///< in order; owned by the scene
    /// The engine's number of the tag (see InternedStrings): the same few tags are carried by
    /// thousands of objects.
    std::uint32_t tag_ : InternedStrings::kNumberBits = 0;
    std::uint32_t layer_ : 5 = 0;
    bool activeSelf_ : 1 = true;
    /// activeSelf_ of this object and all its ancestors: asked for every handler call, changed
    /// rarely.
    bool activeInHierarchy_ : 1 = true;
    bool destroyed_ : 1 = false;
    /// Listed in the scene's changed objects since they were last taken.
    bool changeNoted_ : 1 = false;
    Vec3 localPosition_;
    Rotation localRotation_;
    Vec3 localScale_ = Vec3::one();
};

// ---- Template definitions ----------------------------------------------------------------------

template <typename T>
Ref<T> SceneObject::findComponent() const {
    for (Component* at = firstComponent_; at != nullptr; at = at->nextOnObject_) {
        if (dynamic_cast<T*>(at) != nullptr)
            return Ref<T>::fromChecked(at->ref());
    }
    return {};
}

template <typename T>
Ref<T> SceneObject::findComponentBelow() const {
    Ref<T> first;
    visitBelow([&](const SceneObject& object) {
        first = object.findComponent<T>();
        return first.empty();
    });
    return first;
}

template <typename T>
Ref<T> SceneObject::findComponentAbove() const {
    for (const SceneObject* at = this; at != nullptr; at = at->parent_) {
        if (Ref<T> found = at->findComponent<T>(); !found.empty())
            return found;
    }
    return {};
}

template <typename T>
std::vector<Ref<T>> SceneObject::findComponents() const {
    std::vector<Ref<T>> all;
    for (Component* at = firstComponent_; at != nullptr; at = at->nextOnObject_) {
        if (dynamic_cast<T*>(at) != nullptr)
            all.push_back(Ref<T>::fromChecked(at->ref()));
    }
    return all;
}

template <typename T>
std::vector<Ref<T>> SceneObject::findComponentsBelow() const {
    std::vector<Ref<T>> all;
    visitBelow([&](const SceneObject& object) {
        for (Ref<T>& found : object.findComponents<T>())
            all.push_back(std::move(found));
        return true;
    });
    return all;
}

}  // namespace engine
