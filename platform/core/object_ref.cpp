#include "platform/core/object_ref.h"

#include "platform/core/missing_reference_error.h"
#include "platform/core/scene_object.h"

namespace engine {
namespace {

template <typename T>
bool sameOwner(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

SceneObject& ObjectRef::get() const {
    const auto target = target_.lock();
    if (!target) {
        throw MissingReferenceError(empty() ? "empty reference to an object"
                                            : "reference to an object that has been destroyed");
    }
    if (target->destroyed()) {
        throw MissingReferenceError("reference to the destroyed object \"" + target->name() + "\"");
    }
    // The scene owns the object until the end of the frame at the earliest, so the reference
    // stays valid for the handler that asked for it.
    return *target;
}

bool ObjectRef::alive() const {
    const auto target = target_.lock();
    return target && !target->destroyed();
}

bool ObjectRef::empty() const {
    return sameOwner(target_, std::weak_ptr<SceneObject>());
}

bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return sameOwner(a.target_, b.target_);
}

}  // namespace engine
