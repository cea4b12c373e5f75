#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"

namespace engine {

class Component;
class SceneObject;

/// While a tree of objects is copied: which original became which copy, so that references
/// from inside the tree to inside the tree point to the copies, and all others stay.
class ObjectRemap {
  public:
    void add(const SceneObject& original, ObjectRef copy) { objects_[&original] = copy; }
    void add(const Component& original, ComponentRef copy) { components_[&original] = copy; }

    ObjectRef map(const ObjectRef& reference) const;
    ComponentRef map(const ComponentRef& reference) const;

  private:
    std::unordered_map<const SceneObject*, ObjectRef> objects_;
    std::unordered_map<const Component*, ComponentRef> components_;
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
