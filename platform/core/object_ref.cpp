#include "platform/core/object_ref.h"

#include "platform/core/missing_reference_error.h"
#include "platform/core/scene_object.h"

namespace engine {

SceneObject& ObjectRef::get() const {
    // The scene owns the object until the end of the frame at the earliest, so the reference
    // stays valid for the handler that asked for it.
    if (alive())
        return *target_.get();
    if (!target_.present()) {
        throw MissingReferenceError(empty() ? "empty reference to an object"
                                            : "reference to an object that has been destroyed");
    }
    throw MissingReferenceError("reference to the destroyed object \"" + target_.get()->name() +
                                "\"");
}

bool ObjectRef::alive() const {
    return target_.present() && !target_.get()->destroyed();
}

}  // namespace engine
