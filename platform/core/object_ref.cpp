#include "platform/core/object_ref.h"

#include "platform/core/missing_reference_error.h"
#include "platform/core/same_owner.h"
#include "platform/core/scene_object.h"

namespace engine {

SceneObject& ObjectRef::get() const {
    // The scene owns the object until the end of the frame at the earliest, so the reference
    // stays valid for the handler that asked for it.
    if (alive())
        return *address_;
    if (target_.expired()) {
        throw MissingReferenceError(empty() ? "empty reference to an object"
                                            : "reference to an object that has been destroyed");
    }
    throw MissingReferenceError("reference to the destroyed object \"" + address_->name() + "\"");
}

bool ObjectRef::alive() const {
    return !target_.expired() && !address_->destroyed();
}

bool ObjectRef::empty() const {
    return sameOwner(target_, std::weak_ptr<SceneObject>());
}

bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return sameOwner(a.target_, b.target_);
}

}  // namespace engine
