#pragma once

#include <vector>

#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"

namespace engine {

class Component;
class SceneObject;

/// While a tree of objects is copied: which original became which copy, so that references
/// from inside the tree to inside the tree point to the copies, and all others stay.
///
/// Kept as flat tables of addresses, sorted on the first look-up: a template copied for every
/// wall piece of a level has two objects and two components, where a hashed table would cost
/// more to set up than all its look-ups.
class ObjectRemap {
  public:
    void add(const SceneObject& original, SceneObject& copy) {
        objects_.push_back({&original, &copy});
        sorted_ = false;
    }
    void add(const Component& original, Component& copy) {
        components_.push_back({&original, &copy});
        sorted_ = false;
    }
    /// Forgets every pair, keeping the room (for the next copy).
    void clear() {
        objects_.clear();
        components_.clear();
        sorted_ = true;
    }

    ObjectRef map(const ObjectRef& reference) const;
    ComponentRef map(const ComponentRef& reference) const;

  private:
    template <typename T>
    struct Pair {
        const T* original;
        T* copy;
    };

    void sort() const;

    mutable std::vector<Pair<SceneObject>> objects_;
    mutable std::vector<Pair<Component>> components_;
    mutable bool sorted_ = true;
};

/// Points a copied field value at the copies. Overload it (in namespace engine) for a field
/// type of your own that holds object or component references; every other type is left as
/// it is.
template <typename T>
void remapReference(T&, const ObjectRemap&) {}
inline void remapReference(ObjectRef& reference, const ObjectRemap& remap) {
    reference = remap.map(reference);
}
inline void remapReference(ComponentRef& reference, const ObjectRemap& remap) {
    reference = remap.map(reference);
}
template <typename T>
void remapReference(Ref<T>& reference, const ObjectRemap& remap) {
    reference = Ref<T>::fromChecked(remap.map(reference));
}
template <typename T>
void remapReference(std::vector<T>& values, const ObjectRemap& remap) {
    for (T& value : values)
        remapReference(value, remap);
}

}  // namespace engine
