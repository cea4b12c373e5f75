#pragma once

#include <cstddef>

#include "platform/core/ref_anchor.h"

namespace engine {

class SceneObject;

/// A checked reference to a scene object. Reading an empty reference, or one whose object has
/// been destroyed, throws MissingReferenceError; the reference never dangles.
///
/// The reference is weak: it does not keep the object alive. Two references are equal when
/// they name the same object (also after it was destroyed); all empty references are equal.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}  // NOLINT: implicit, so `ObjectRef parent = nullptr` reads well

    /// The object. Throws MissingReferenceError when empty or destroyed.
    SceneObject& get() const;
    SceneObject* operator->() const { return &get(); }
    SceneObject& operator*() const { return get(); }

    /// True when the reference names an object that has not been destroyed.
    bool alive() const;
    explicit operator bool() const { return alive(); }
    /// True when the reference was never set (as opposed to set to an object now destroyed).
    bool empty() const { return target_.null(); }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.target_ == b.target_;
    }

  private:
    friend class SceneObject;
    explicit ObjectRef(SceneObject* target) : target_(target) {}

    AnchoredPointer<SceneObject> target_;
};

}  // namespace engine
