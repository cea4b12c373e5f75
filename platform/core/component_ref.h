#pragma once

#include <cstddef>
#include <typeinfo>

#include "platform/core/ref_anchor.h"

namespace engine {

class Component;

/// A checked reference to a component of any type. Reading an empty reference, or one whose
/// component (or its object) has been destroyed, throws MissingReferenceError.
///
/// Reads of a live component are inline, defined in component.h, where Component is complete.
class ComponentRef {
  public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}  // NOLINT: implicit, as for ObjectRef

    /// The component. Throws MissingReferenceError when empty or destroyed.
    inline Component& get() const;
    Component* operator->() const { return &get(); }

    inline bool alive() const;
    explicit operator bool() const { return alive(); }
    bool empty() const { return target_.null(); }

    friend bool operator==(const ComponentRef& a, const ComponentRef& b) {
        return a.target_ == b.target_;
    }

  protected:
    /// The component, or MissingReferenceError naming `expected` as the missing type.
    inline Component& checked(const std::type_info& expected) const;

  private:
    friend class Component;
    [[noreturn]] void throwMissing(const std::type_info& expected) const;
    explicit ComponentRef(Component* target) : target_(target) {}

    AnchoredPointer<Component> target_;
};

/// A checked reference to a component of type T (or a type derived from it).
template <typename T>
class Ref : public ComponentRef {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, as for ObjectRef

    /// Narrows an untyped reference. The caller guarantees the component is a T (the engine
    /// does so when it finds components by type).
    static Ref fromChecked(const ComponentRef& untyped) { return Ref(untyped); }

    T& get() const { return static_cast<T&>(checked(typeid(T))); }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }

  private:
    explicit Ref(const ComponentRef& untyped) : ComponentRef(untyped) {}
};

}  // namespace engine
