#include "platform/core/object_remap.h"

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace engine {

ObjectRef ObjectRemap::map(const ObjectRef& reference) const {
    if (!reference.alive())
        return reference;
    const auto found = objects_.find(&reference.get());
    return found == objects_.end() ? reference : found->second;
}

ComponentRef ObjectRemap::map(const ComponentRef& reference) const {
    if (!reference.alive())
        return reference;
    const auto found = components_.find(&reference.get());
    return found == components_.end() ? reference : found->second;
}

}  // namespace engine
